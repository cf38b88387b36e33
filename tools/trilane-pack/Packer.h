#pragma once
// trilane-pack: builds the content packages.
//
// Every folder under <content>/packages/ that holds a package.json is one package, named by its
// path below packages/ ("characters/whitecat", "themes/day"; see PackageSource.h for what the
// folder holds). Each is written to <out>/AssetBundles/<platform>/<name>.pack, and
// manifest.json there lists the packages in name order. The same sources always give the same
// bytes (entries and JSON keys sorted, no timestamps); files whose bytes did not change are not
// rewritten, and .pack files of packages that no longer exist are removed.
#include <ostream>
#include <string>

namespace trilane::pack {

// Returns 0 when every package was built, 1 after logging what failed (the packages that did
// build are still written and listed). A missing content folder gives an empty manifest.
int PackAll(const std::string& contentDir, const std::string& outDir, const std::string& platform = "Linux");

// Writes what a built package holds as JSON, for inspection: {"entries": [{"name", "type",
// "data", "blobBytes"}]}. Returns 0, or 1 after logging why the file cannot be read.
int DumpPackage(const std::string& packageFile, std::ostream& out);

}  // namespace trilane::pack
