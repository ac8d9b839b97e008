// One drag step on designs of 1, 100 and 1,000 image controls, against the
// bare repaint of the same picture from bitmaps converted once.
#include <memory>

#include <wx/app.h>

#include "bench/Cases.h"
#include "bench/DesignScene.h"

namespace kw::bench {

namespace {

// Every run builds its scene and closes it again, so that no window or
// design outlives its case and weighs on the others.
template <typename Scene>
class SceneForRun {
public:
    explicit SceneForRun(int controls) : scene_(std::make_unique<Scene>(controls)) {}
    ~SceneForRun() {
        scene_.reset();
        wxYield();  // wx destroys closed frames when idle
    }
    Scene& operator*() { return *scene_; }

private:
    std::unique_ptr<Scene> scene_;
};

// Every step must have painted exactly once, or the figure means nothing.
template <typename Scene>
void CheckPaints(benchmark::State& state, const Scene& scene, int before) {
    if (scene.Paints() - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a step did not paint exactly once");
}

void RegisterSize(int controls, const std::string& title) {
    RegisterCase(title, false, [controls](benchmark::State& state) {
        SceneForRun<DesignScene> run(controls);
        DesignScene& scene = *run;
        scene.Press();
        const int before = scene.Paints();
        for (auto _ : state) scene.Step();
        CheckPaints(state, scene, before);
    });
    RegisterCase(title, true, [controls](benchmark::State& state) {
        SceneForRun<FloorScene> run(controls);
        FloorScene& scene = *run;
        const int before = scene.Paints();
        for (auto _ : state) scene.Step();
        CheckPaints(state, scene, before);
    });
}

}  // namespace

void RegisterDragCases() {
    RegisterSize(1, "drag step, 1 control");
    RegisterSize(100, "drag step, 100 controls");
    RegisterSize(1000, "drag step, 1,000 controls");
}

}  // namespace kw::bench
