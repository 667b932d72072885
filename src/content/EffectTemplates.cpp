/*
 * Describes small effect objects as recipes: each public function returns a template holding a
 * name and a builder, and components are added only when that builder is run on a root object. The
 * particle effects share Burst for a single throw of particles, then set what differs. The stop
 * action passed to it decides how the object ends: Drops is disabled and can be reused, while the
 * smile and each confetti piece are destroyed.
 */
#include "content/EffectTemplates.h"

#include "camera/ToCameraRotator.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextMesh.h"
#include "ui/Message.h"

namespace brigade::EffectTemplates {

namespace {
// One burst at the start of a short run that does not repeat.
ParticleSystem& Burst(GameObject& go, int count, float lifetime, ParticleSystemStopAction stopAction) {
    // A rate of 0 leaves the burst at time 0 as the only source. Lifetimes spread from 60% to the
    // full value, so 0.7 gives particles lasting 0.42 to 0.7 seconds, which keeps them from
    // vanishing all at once.
    ParticleSystem& burst = go.AddComponent<ParticleSystem>();
    burst.looping = false;
    burst.duration = 0.2f;
    burst.rateOverTime = 0;
    burst.bursts = {{0, count}};
    burst.startLifetime = {lifetime * 0.6f, lifetime};
    burst.stopAction = stopAction;
    return burst;
}
}  // namespace

ObjectTemplate ScoreMessage() {
    return {"ScoreMessage", [](GameObject& root) {
                TextMesh& text = root.AddComponent<TextMesh>();
                // It pops up at four times this: about a leader's height.
                text.lineHeight = 0.42f;
                // A flood of "+1" texts in a fight must not hide the team
                // sizes that decide it: they go under the overhead widgets.
                text.sortingOrder = -1;
                text.overWorld = true;
                text.SetColor(Color::FromBytes(255, 226, 84));
                root.AddComponent<ToCameraRotator>();
                // Message gets the address of the text, so the text has to be added first.
                root.AddComponent<Message>().messageText = &text;
            }};
}

ObjectTemplate Drops() {
    return {"Drops", [](GameObject& root) {
                ParticleSystem& drops = Burst(root, 14, 0.7f, ParticleSystemStopAction::Disable);
                drops.startSpeed = {2.5f, 5.5f};
                drops.startSize = {0.25f, 0.4f};
                drops.startColor = Color::FromBytes(110, 190, 255, 255);
                drops.endColor = Color::FromBytes(170, 220, 255, 0);
                drops.gravityModifier = 1;
                drops.shape = {ParticleShapeType::Sphere, 0, 0.3f};
                drops.look = ParticleLook::Droplet;
            }};
}

ObjectTemplate RescueSmile() {
    return {"RescueSmile", [](GameObject& root) {
                SpriteRenderer& face = root.AddComponent<SpriteRenderer>();
                face.sprite = Sprite{"UI/Smile"};
                face.size = {1.2f, 1.2f};
                face.overWorld = true;
                root.AddComponent<ToCameraRotator>();
                // Grows from nothing to 1.3 times by 0.2 s, settles at full size by 0.35, holds
                // until 1.7 and shrinks away by 2.0, the length of the clip. The 1.2 sprite thus
                // peaks at 1.56 across.
                AnimationCurve pop{{0, 0}, {0.2f, 1.3f}, {0.35f, 1}, {1.7f, 1}, {2.0f, 0}};
                Animation& animation = root.AddComponent<Animation>();
                animation.clip = AnimationClip{
                    "Pop",
                    2.0f,
                    false,
                    {{ClipProperty::ScaleX, pop}, {ClipProperty::ScaleY, pop}, {ClipProperty::ScaleZ, pop}}};
                // A few sparkles whose end removes the smile with them.
                ParticleSystem& sparkles = Burst(root, 8, 0.6f, ParticleSystemStopAction::Destroy);
                // Has to match the clip's length: the end of this system destroys the whole
                // object, and Burst's 0.2 would take the smile away before its two seconds had
                // played.
                sparkles.duration = 2.0f;
                sparkles.startSpeed = {1, 2};
                sparkles.startSize = {0.1f, 0.2f};
                sparkles.startColor = Color::FromBytes(255, 236, 120);
                sparkles.endColor = Color::FromBytes(255, 236, 120, 0);
                sparkles.shape = {ParticleShapeType::Sphere, 0, 0.5f};
            }};
}

ObjectTemplate Confetti() {
    return {"Confetti", [](GameObject& root) {
                // A particle effect has one colour range, so each colour is its own burst.
                const Color colours[] = {Color::FromBytes(213, 94, 0),    Color::FromBytes(86, 180, 233),
                                         Color::FromBytes(0, 158, 115),   Color::FromBytes(240, 228, 66),
                                         Color::FromBytes(204, 121, 167), Color::FromBytes(255, 255, 255)};
                for (const Color& colour : colours) {
                    // A child per colour lets each burst destroy its own object when it ends
                    // without touching the others; six colours of 30 make 180 pieces.
                    GameObject& piece = Scene::Current().CreateGameObject("ConfettiBurst", &root.transform());
                    ParticleSystem& burst = Burst(piece, 30, 3.5f, ParticleSystemStopAction::Destroy);
                    burst.startSpeed = {4, 9};
                    burst.startSize = {0.2f, 0.35f};
                    burst.startColor = colour;
                    burst.endColor = colour.WithAlpha(0.6f);
                    burst.gravityModifier = 0.35f;
                    burst.shape = {ParticleShapeType::Sphere, 0, 2.5f};
                }
            }};
}

}  // namespace brigade::EffectTemplates
