#pragma once
// The title's still view of the world: a stretch of a theme's track laid from its first zone,
// under the theme's sky and in its fog, with a few clouds overhead, as the run's camera sees it
// from where it rests. The theme package is loaded when the scene starts; until it arrives the
// camera shows the empty sky, and a missing or damaged package is logged and leaves it so.
// Nothing moves afterwards: no per-frame work. Main thread only.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/MeshFilter.h"

namespace trilane {

class ThemeData;
struct ThemeZone;

class TitleBackdrop : public Component {
    TRILANE_COMPONENT(TitleBackdrop)
public:
    std::string themePackage = "themes/day";  // every player owns this theme
    int segmentCount = 4;                     // segments laid end to end from the first zone, in its order
    int cloudCount = 4;
    Ref<MeshFilter> sky;  // the camera's sky, given the theme's mesh

    void Fields(FieldVisitor& v) override;
    void Start() override;
    // Loads the theme and lays the view out; resumes on later frames.
    Routine Load();

private:
    void Lay(const ThemeData& theme);
    void LaySegments(const ThemeZone& zone);
    void LayClouds(const ThemeData& theme);
};

}  // namespace trilane
