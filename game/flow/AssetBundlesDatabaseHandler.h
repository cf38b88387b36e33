#pragma once
// Finds the content packages at start-up and loads the character and theme databases from
// them: the loader's base location is <streaming assets>/AssetBundles/<platform>/, its manifest
// lists the packages, "characters/..." ones go to the character database and "themes/..." ones
// to the theme database, in manifest order; other packages are left to their own users.
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace trilane {

class AssetBundlesDatabaseHandler {
public:
    // Starts AsyncLoad on the CoroutineHandler (the shop calls this when it opens). Loading
    // happens once per process; later calls find the databases already there.
    static void Load();
    // Reads the manifest, then loads the characters, then the themes, each step waiting for the
    // one before; resumes on later frames. A missing manifest is logged and both databases end
    // up loaded and empty.
    static Routine AsyncLoad();
    // The manifest's "characters/..." packages, then its "themes/..." ones, in manifest order:
    // what the loadout's GO waits for. Empty until the manifest is read.
    static std::vector<std::string> DatabasePackages(std::vector<std::string>* characters = nullptr,
                                                     std::vector<std::string>* themes = nullptr);
};

}  // namespace trilane
