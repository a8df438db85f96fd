#pragma once

// Ends the program at once on a failure path: no unload handler runs and nothing more is sent.
// Callers return right after calling End, so that a test double that only records the call
// leaves the program in the state the real end would have frozen.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void End(int exitCode) = 0;
};

class ProcessEnd final : public ProgramEnd {
public:
    void End(int exitCode) override;
};
