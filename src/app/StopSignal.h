#pragma once

namespace brigade {

// SIGINT and SIGTERM asking a headless run to stop. The handler only notes
// the signal; the run loop finishes the frame it is in, closes the recording
// with its end line and the settings store, and exits with 128 + the signal
// (130, 143) as a shell expects. A second signal stops the program at once.
class StopSignal {
public:
    static void Install();
    // The signal that arrived, or 0.
    static int Received();
    static int ExitCode() { return 128 + Received(); }
};

}  // namespace brigade
