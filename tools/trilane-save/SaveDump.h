#pragma once
// trilane-save dump FILE: what PlayerData::Read would load from FILE into a freshly constructed
// PlayerData (before the missions are topped up), as one JSON object. Nothing is written.
//
//   exit 0  the JSON object on out; {"version": N, "discarded": true} for a file older than 6;
//           a line on err for each dropped mission and each adjustment reading made
//   exit 1  damaged file: nothing on out, one line on err naming the record and byte offset
//   exit 2  missing file: a message on err
//   exit 3  a file that cannot be read (no permission, I/O error, not a regular file, larger
//           than any save): one line on err saying why
#include <iosfwd>
#include <string>

namespace trilane::savetool {

int Dump(const std::string& path, std::ostream& out, std::ostream& err);
// On standard output and standard error.
int Dump(const std::string& path);

}  // namespace trilane::savetool
