#pragma once
// Interface pictures that come from a content package. The screens are built before any package
// is read, so each image shows a plain placeholder (a coloured square) until its picture has
// arrived; a package that is missing or damaged leaves the placeholders, and the loader says why.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace trilane {

class PackagePictures final : public Component {
    TRILANE_COMPONENT(PackagePictures)
public:
    // The interface's own package.
    static constexpr const char* k_Bundle = "interface/hud";

    struct Target {
        Ref<Image> image;
        std::string asset;
        // The placeholder is tinted to stand for the picture; the picture brings its own colours.
        bool whiteOnArrival = true;
    };

    std::string bundle = k_Bundle;
    std::vector<Target> targets;

    // The loader on owner, added the first time. Put it on an object that stays active from
    // start-up (a state, not its canvas), so pictures are in before the screen first shows.
    static PackagePictures& On(GameObject& owner);

    // whiteOnArrival false keeps a tint that the game sets on purpose (kept and lost hearts).
    void Add(Image* image, std::string asset, bool whiteOnArrival = true);
    void Fields(FieldVisitor& v) override;
    void Start() override;

    bool loaded() const { return m_Loaded; }

private:
    Routine Load();
    bool m_Loaded = false;
};

}  // namespace trilane
