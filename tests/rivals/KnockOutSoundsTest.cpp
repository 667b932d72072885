#include "RivalFixture.h"

#include "platform/services/RecordingAudioService.h"
#include "platform/services/Services.h"
#include "teams/CollisionController.h"

namespace brigade::test {
namespace {

// Who knocks out whom decides the sound: the player's knock-out of a rival
// and the player's leader knocked out each have one; rivals among
// themselves are not the player's moment.
class KnockOutSoundsTest : public RivalFixture {
protected:
    void SetUp() override { audio = &Services::InstallAudio(std::make_unique<RecordingAudioService>()); }
    void TearDown() override { Services::Reset(); }

    EnemyController& OnScreen(Vector3 at, int followers) {
        EnemyController& captain = Captain(at, 10);
        Frames(1);
        Grow(*captain.leaderController, followers);
        return captain;
    }

    RecordingAudioService* audio = nullptr;
};

TEST_F(KnockOutSoundsTest, EachKnockOutThatConcernsThePlayerHasItsSound) {
    EnemyController& small = OnScreen({2, 0, 6}, 1);
    EnemyController& big = OnScreen({-2, 0, 6}, 8);
    Grow(*player->leaderController, 4);

    small.waterpressureDetector->OnTriggerEnter(Jet(big));
    EXPECT_EQ(audio->calls, std::vector<std::string>{}) << "a rival knocked out by a rival";

    EnemyController& other = OnScreen({0, 0, 8}, 2);
    other.waterpressureDetector->OnTriggerEnter(Jet(*player));
    EXPECT_EQ(audio->calls, std::vector<std::string>{"effect RivalDown 0.80"});

    audio->calls.clear();
    player->waterpressureDetector->OnTriggerEnter(Jet(big));
    EXPECT_EQ(audio->calls, std::vector<std::string>{"effect LeaderDown 0.80"});
}

}  // namespace
}  // namespace brigade::test
