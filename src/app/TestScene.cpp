/*
 * Fills a scene with a fixed street crossing: ground, sidewalks, two roads, buildings, trees and a
 * few posed people. Everything hangs under one root object, and no value is random, so each call
 * lays out the same arrangement. Shape() makes the plain primitives and returns the renderer for
 * further settings, while people get a CharacterFigure instead. Heights are chosen by hand so that
 * overlapping flat pieces stack in a definite order.
 */
#include "app/TestScene.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"

namespace brigade {

namespace {

// `at` is the position within the parent and marks the middle of the shape, so something standing
// on the ground needs a y of half its height. The returned reference lets the caller set the
// surface or shadow afterwards.
MeshRenderer& Shape(Scene& scene, Transform& parent, PrimitiveType kind, const Vector3& at, const Vector3& size,
                    const Material& material) {
    GameObject& o = scene.CreateGameObject("Shape", &parent);
    o.transform().SetLocalPosition(at);
    auto& mesh = o.AddComponent<MeshRenderer>();
    mesh.primitive = kind;
    mesh.size = size;
    mesh.material = material;
    return mesh;
}

}  // namespace

void TestScene::Build(Scene& scene) {
    Transform& root = scene.CreateGameObject("TestScene").transform();
    const Material grass = Material::Create("Grass", Color::FromBytes(142, 196, 110));
    const Material asphalt = Material::Create("Asphalt", Color::FromBytes(92, 96, 104));
    const Material sidewalk = Material::Create("Sidewalk", Color::FromBytes(226, 214, 190));

    Shape(scene, root, PrimitiveType::Plane, {0, 0, 0}, {120, 0, 120}, grass).castShadow = false;
    // Centred at 9 and 3 wide, a strip runs from 7.5 to 10.5 and so begins at the edge of the 15
    // wide road. Its top is at 0.1.
    for (float z : {-9.0f, 9.0f}) Shape(scene, root, PrimitiveType::Box, {0, 0.05f, z}, {120, 0.1f, 3}, sidewalk).castShadow = false;
    for (float x : {-9.0f, 9.0f}) Shape(scene, root, PrimitiveType::Box, {x, 0.05f, 0}, {3, 0.1f, 120}, sidewalk).castShadow = false;
    // The top is at 0.12, above the sidewalks' 0.1, so the asphalt covers the strips where they
    // cross it.
    auto& road = Shape(scene, root, PrimitiveType::Box, {0, 0.06f, 0}, {120, 0.12f, 15}, asphalt);
    road.surface = SurfaceStyle::Road;
    road.castShadow = false;
    // Raised by 0.01 to a top of 0.13. With both roads at the same height, their surfaces would
    // coincide in the 15 by 15 crossing and could flicker.
    auto& cross = Shape(scene, root, PrimitiveType::Box, {0, 0.07f, 0}, {15, 0.12f, 120}, asphalt);
    cross.surface = SurfaceStyle::Road;
    cross.castShadow = false;

    struct Block {
        float x, z, w, d, h;
        Color color;
    };
    const Block blocks[] = {
        {-18, 18, 11, 11, 12, Color::FromBytes(244, 214, 190)}, {18, 18, 15, 15, 20, Color::FromBytes(198, 216, 236)},
        {-18, -18, 8, 8, 7, Color::FromBytes(236, 224, 170)},   {18, -18, 11, 11, 12, Color::FromBytes(214, 200, 232)},
        {-32, 20, 8, 8, 7, Color::FromBytes(200, 228, 206)},    {30, 34, 8, 8, 7, Color::FromBytes(240, 200, 200)},
    };
    for (const Block& b : blocks) {
        // The table gives width, depth, height, but the size wants height in the middle. A
        // building 20 high is centred at 10 and so rests on the ground.
        auto& mesh = Shape(scene, root, PrimitiveType::Box, {b.x, b.h * 0.5f, b.z}, {b.w, b.h, b.d},
                           Material::Create("Building", b.color));
        mesh.surface = SurfaceStyle::Building;
    }
    const Material trunk = Material::Create("Trunk", Color::FromBytes(130, 96, 70));
    const Material leaves = Material::Create("Leaves", Color::FromBytes(84, 160, 80));
    for (float x : {-13.0f, -5.0f, 5.0f, 13.0f}) {
        // The trunk reaches from 0 to 1.6 and the cone from 1.3 to 4.3; the 0.3 overlap leaves no
        // gap between them.
        Shape(scene, root, PrimitiveType::Cylinder, {x, 0.8f, -12}, {0.4f, 1.6f, 0.4f}, trunk);
        Shape(scene, root, PrimitiveType::Cone, {x, 2.8f, -12}, {2.2f, 3.0f, 2.2f}, leaves);
    }
    Shape(scene, root, PrimitiveType::Sphere, {-12, 2.2f, 12}, {2.6f, 2.6f, 2.6f}, leaves);
    Shape(scene, root, PrimitiveType::Capsule, {12, 0.6f, 12}, {0.6f, 1.2f, 0.6f}, Material::Create("Hydrant", Color::FromBytes(213, 60, 40)));

    // A leader with a short team, rivals in their colours, and civilians.
    const Material player = Material::Create("Player", Color::FromBytes(213, 94, 0));
    const Material sky = Material::Create("Sky", Color::FromBytes(86, 180, 233));
    const Material green = Material::Create("Green", Color::FromBytes(0, 158, 115));
    struct Person {
        float x, z, yaw, scale;
        const Material* material;
        bool helmet;
        FigurePose pose;
    };
    // The material pointers refer to the locals above, which outlive the loop. A null one leaves
    // the figure's material as the component set it up.
    const Person people[] = {
        {0, -2, 0, 1.2f, &player, true, FigurePose::Run},    {0, -4.5f, 0, 1, &player, true, FigurePose::Run},
        {0.4f, -7, 10, 1, &player, true, FigurePose::Run},   {6, 4, -90, 1.2f, &sky, true, FigurePose::Walk},
        {8.5f, 4.2f, -90, 1, &sky, true, FigurePose::Walk},  {-6, 6, 135, 1, &green, true, FigurePose::Fly},
        {-4, -10, 90, 1, nullptr, false, FigurePose::Walk},  {4, 10.5f, 200, 1, nullptr, false, FigurePose::Idle},
        {-10.5f, 3, 30, 1, nullptr, false, FigurePose::Idle},
    };
    for (const Person& p : people) {
        GameObject& o = scene.CreateGameObject("Person", &root);
        // A flying figure is lifted by 1.5 and pitched by -40 degrees; the others stay at ground
        // level and upright.
        o.transform().SetLocalPosition({p.x, p.pose == FigurePose::Fly ? 1.5f : 0.0f, p.z});
        o.transform().SetLocalEulerAngles({p.pose == FigurePose::Fly ? -40.0f : 0.0f, p.yaw, 0});
        o.transform().SetLocalScale(Vector3::one() * p.scale);
        // Compares addresses, so the tag goes to the first row alone; reordering the table moves
        // it to someone else.
        if (&p == &people[0]) o.SetTag("Player");
        auto& figure = o.AddComponent<CharacterFigure>();
        if (p.material) figure.material = *p.material;
        figure.helmet = p.helmet;
        figure.pose = p.pose;
    }
}

}  // namespace brigade
