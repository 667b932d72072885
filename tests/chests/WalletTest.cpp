/*
 * Checks that chest prizes reach the wallet and stay there. One test plays the game scene in
 * memory, pays prizes through the controller and restarts the level. The other deposits in a child
 * process that is then killed, and reads the file from the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "chests/ChestsController.h"
#include "chests/Wallet.h"
#include "content/GameScene.h"
#include "flow/GameController.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

// Gives the first wallet whose object is not destroyed, or null. The check matters after a
// restart, when a destroyed object could still be listed.
Wallet* FindWallet(Engine& engine) {
    for (const auto& go : engine.scene().objects())
        if (Wallet* wallet = go->GetComponent<Wallet>(); wallet && !go->IsDestroyed()) return wallet;
    return nullptr;
}

void RunFor(Engine& engine, float seconds) {
    // The deadline is in game time, so the run may end up to one step late.
    const float until = Time::time() + seconds;
    while (Time::time() < until) engine.Frame(Time::fixedDeltaTime());
}

// The prizes a chest reports reach the wallet, which shows and bumps the
// total and still holds it in the next scene.
TEST(WalletTest, PrizesAddUpShowWithABumpAndOutliveARestart) {
    // Storage, tutorial flag and level are set before the scene loads, since it may read them on
    // starting.
    Settings::UseMemory();
    Settings::SetInt(GameController::SHOW_TUTOR_TAG, 0);
    LevelsController::SetCurrentLevel(0);
    Engine engine;
    GameScene::Install(engine);
    engine.LoadSceneNow(GameScene::INDEX);
    RunFor(engine, 0.2f);
    Wallet* wallet = FindWallet(engine);
    ASSERT_TRUE(wallet && ChestsController::instance);
    EXPECT_EQ(wallet->coinsText->text(), "0");

    ChestsController::instance->AddPrize(300, ChestPrizeType::Score);
    ChestsController::instance->AddPrize(4, ChestPrizeType::Star);
    ChestsController::instance->AddPrize(50, ChestPrizeType::Score);
    EXPECT_EQ(wallet->coinsText->text(), "350");
    EXPECT_EQ(wallet->starsText->text(), "4");
    RunFor(engine, Wallet::BUMP_GROW_TIME);
    EXPECT_GT(wallet->coinsText->transform().localScale().x, 1.1f) << "the coins bump when a chest pays";
    RunFor(engine, Wallet::BUMP_SHRINK_TIME + 0.1f);
    EXPECT_FLOAT_EQ(wallet->coinsText->transform().localScale().x, 1.0f);

    LevelsController::Instance->RestartLevel();
    RunFor(engine, 0.2f);
    // The restart replaces the scene, so the old pointer must not be used again.
    wallet = FindWallet(engine);
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->coinsText->text(), "350");
    EXPECT_EQ(wallet->starsText->text(), "4");
    EXPECT_EQ(Wallet::Coins(), 350);
    EXPECT_EQ(Wallet::Stars(), 4);
}

// A run killed right after a credit returned still finds it on the next
// start, and the next run adds to it.
TEST(WalletTest, ACreditSurvivesTheProcessBeingKilledRightAfterIt) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("brigade-wallet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int run = 0; run < 2; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Opened only in the child, so the parent can learn the totals from nothing but the
            // file.
            Settings::Open(dir);
            Wallet::Deposit(ChestPrizeType::Score, 250);
            Wallet::Deposit(ChestPrizeType::Star, 3);
            ::raise(SIGKILL);
            ::_exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Death by signal shows that the child got through both deposits without an ordinary exit
        // that could have saved them late.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
        SettingsStore reopened(dir / Settings::FILE_NAME);
        ASSERT_TRUE(reopened.persistent());
        // The first run leaves 250 and 3, the second adds to them for 500 and 6.
        EXPECT_EQ(reopened.GetInt(Wallet::COINS_TAG), 250 * (run + 1));
        EXPECT_EQ(reopened.GetInt(Wallet::STARS_TAG), 3 * (run + 1));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace brigade::test
