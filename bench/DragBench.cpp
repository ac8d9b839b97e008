// One drag step on designs of 1, 100 and 1,000 image controls, against the
// bare repaint of the same picture from bitmaps converted once.
#include <map>
#include <memory>

#include "bench/Cases.h"
#include "bench/DesignScene.h"

namespace kw::bench {

namespace {

// Scenes live from their first case to the end of the run, and go while wx
// is still up.
template <typename Scene>
std::map<int, std::unique_ptr<Scene>>& Scenes() {
    static std::map<int, std::unique_ptr<Scene>> scenes;
    return scenes;
}

template <typename Scene>
Scene& SceneOf(int controls) {
    auto& scene = Scenes<Scene>()[controls];
    if (!scene) scene = std::make_unique<Scene>(controls);
    return *scene;
}

// Every step must have painted exactly once, or the figure means nothing.
template <typename Scene>
void CheckPaints(benchmark::State& state, const Scene& scene, int before) {
    if (scene.Paints() - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a step did not paint exactly once");
}

void RegisterSize(int controls, const std::string& title) {
    RegisterCase(title, false, [controls](benchmark::State& state) {
        DesignScene& scene = SceneOf<DesignScene>(controls);
        ShowAndSettle(scene.frame);
        scene.Press();
        const int before = scene.Paints();
        for (auto _ : state) scene.Step();
        CheckPaints(state, scene, before);
    });
    RegisterCase(title, true, [controls](benchmark::State& state) {
        FloorScene& scene = SceneOf<FloorScene>(controls);
        ShowAndSettle(scene.frame);
        const int before = scene.Paints();
        for (auto _ : state) scene.Step();
        CheckPaints(state, scene, before);
    });
}

}  // namespace

void ReleaseDragScenes() {
    Scenes<DesignScene>().clear();
    Scenes<FloorScene>().clear();
}

void RegisterDragCases() {
    RegisterSize(1, "drag step, 1 control");
    RegisterSize(100, "drag step, 100 controls");
    RegisterSize(1000, "drag step, 1,000 controls");
}

}  // namespace kw::bench
