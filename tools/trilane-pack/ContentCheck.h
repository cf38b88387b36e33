#pragma once
// Loads every entry of the built packages the way the game does, with the types registered in
// this program, so that content mistakes (an unknown field, a bad reference, a wrong value) stop
// the build instead of showing up as errors in the game's log.
//
// Types that a package names but this build does not register (a component, asset or state
// behaviour of a subsystem that is not part of the build) cannot be checked: each is reported
// once as a warning, and the problems that only follow from it are not counted.
// Needs the engine (templates are engine objects); main thread only.
#include <set>
#include <string>
#include <vector>

#include "platform/assets/PackageFile.h"

namespace trilane::pack {

class ContentCheck {
public:
    // Checks every package listed in <outDir>/AssetBundles/<platform>/manifest.json. Returns the
    // number of problems found (each logged as an error with its package and path).
    static int CheckAll(const std::string& outDir, const std::string& platform);
    // Packs contentDir into outDir and, when that went well, checks what was written, as
    // trilane-pack does: 0 when neither found a problem, else 1.
    static int PackAndCheck(const std::string& contentDir, const std::string& outDir, const std::string& platform);
    // One package file; packageName is used in messages.
    static int CheckPackage(const std::string& packageFile, const std::string& packageName);
    // The decoded entries of one package.
    static int CheckEntries(std::vector<PackageFile::Entry> entries, const std::string& packageName);
    // Whether message names one of types as a whole word: a problem that only follows from a
    // type the build lacks.
    static bool NamesAny(const std::string& message, const std::set<std::string>& types);
};

}  // namespace trilane::pack
