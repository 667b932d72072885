#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Message;
class ParticleSystem;
class Transform;

// The score texts and drop splashes, made once before the first frame and
// recycled by activation, so showing one never creates an object in play.
// An entry is free while its object is inactive.
class EffectsPool : public Component {
public:
    static inline Ref<EffectsPool> instance;

    static constexpr int MESSAGE_COUNT = 30;
    static constexpr int DROPS_COUNT = 20;

    // The first free message, placed at `position` and carried by the main
    // camera from there. With every message in use, the first one comes back
    // unchanged, for the caller to restart. Null only for an empty pool.
    Message* ActivateMessage(const Vector3& position);
    // The first free splash, placed at `position` and played by its own
    // activation. With every splash in use, the first one comes back
    // untouched, so nothing new shows.
    ParticleSystem* ActivateDrops(const Vector3& position);

    const std::vector<Ref<Message>>& Messages() const { return _messages; }
    // Score texts afloat right now.
    int MessagesInUse() const;
    const std::vector<Ref<ParticleSystem>>& Drops() const { return _drops; }

    void OnCreated() override;
    void OnStart() override;

private:
    template <class T>
    static T* TakeFree(const std::vector<Ref<T>>& entries, const Vector3& position, bool& taken);

    std::vector<Ref<Message>> _messages;
    std::vector<Ref<ParticleSystem>> _drops;
    Ref<Transform> _mainCameraTransform;
};

}  // namespace brigade
