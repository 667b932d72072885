#pragma once
#include <filesystem>
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/AudioService.h"
#include "platform/services/HapticsService.h"
#include "platform/services/VibrationService.h"

namespace brigade {

// The device services the game reaches. Like the settings store they are
// process-wide and outlive scene reloads. Until something is installed each
// is its desktop version, analytics without a data folder (so it never
// initialises and writes nothing), and audio silent; the program installs the
// desktop set with its data folder at start-up (the window adds the sound
// device's audio), tests install recording fakes.
class Services {
public:
    static HapticsService& Haptics();
    static VibrationService& Vibration();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static AudioService& Audio();

    // Each returns the installed service, for a test to look into.
    template <class T>
    static T& InstallHaptics(std::unique_ptr<T> service) {
        T& ref = *service;
        _haptics = std::move(service);
        return ref;
    }
    template <class T>
    static T& InstallVibration(std::unique_ptr<T> service) {
        T& ref = *service;
        _vibration = std::move(service);
        return ref;
    }
    template <class T>
    static T& InstallAnalytics(std::unique_ptr<T> service) {
        T& ref = *service;
        _analytics = std::move(service);
        return ref;
    }
    template <class T>
    static T& InstallAttribution(std::unique_ptr<T> service) {
        T& ref = *service;
        _attribution = std::move(service);
        return ref;
    }

    template <class T>
    static T& InstallAudio(std::unique_ptr<T> service) {
        T& ref = *service;
        _audio = std::move(service);
        return ref;
    }

    // The desktop services, analytics writing to the given data folder.
    static void UseDesktop(const std::filesystem::path& dataDirectory);
    // Back to the defaults.
    static void Reset();

private:
    static inline std::unique_ptr<HapticsService> _haptics;
    static inline std::unique_ptr<VibrationService> _vibration;
    static inline std::unique_ptr<AnalyticsService> _analytics;
    static inline std::unique_ptr<AttributionService> _attribution;
    static inline std::unique_ptr<AudioService> _audio;
};

}  // namespace brigade
