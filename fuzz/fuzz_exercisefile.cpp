// The exercise file reader, and the engine run over what it reads.
#include "fuzzsupport.h"

#include "exercise/exerciseengine.h"
#include "exercise/exercisereader.h"

namespace {

class SilentDisplay final : public aos::exercise::ExerciseEngine::Display
{
public:
    void paintPipe(const aos::exercise::PathRun &, const QColor &, quint16) override {}
    void showAlert(const QString &) override {}
};

} // namespace

// Defines LLVMFuzzerInitialize, which makes the offscreen application before any input is run.
AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        const aos::exercise::ExerciseDescription description = aos::exercise::readExercise(
            aos::fuzz::bytesOf(data, size), QStringLiteral("fuzz.json"));
        // Whatever the reader lets through, the engine must run without fault.
        SilentDisplay display;
        // The engine gets whatever description the reader returned; if the reader throws AppError,
        // the rest of the lambda is skipped and no engine is made.
        aos::exercise::ExerciseEngine engine(description, display);
        // Each mode is chosen in turn; every valve is opened with a check after each, then gauges
        // are opened, and valves are closed and checked again.
        for (const aos::exercise::Mode &mode : description.modes) {
            engine.chooseMode(mode.id);
            for (const aos::exercise::Valve &valve : description.valves) {
                engine.open(valve.id);
                engine.check();
            }
            for (const aos::exercise::Gauge &gauge : description.gauges)
                engine.open(gauge.id);
            for (const aos::exercise::Valve &valve : description.valves)
                engine.close(valve.id);
            engine.check();
            engine.showValveMovement();
        }
        // Runs once after all modes, even when the description has none.
        engine.reset();
    });
    return 0;
}
