# Writes OUTPUT, a source that defines the build id replays carry: the project's version and the
# first 16 hex digits of a SHA-256 over the game's sources (listed one per line in LIST_FILE), so
# that a replay is played only by the code that recorded it. Rewritten only when the id changes.
file(STRINGS "${LIST_FILE}" sources)
set(hashes "")
foreach(source IN LISTS sources)
  file(SHA256 "${source}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING "${digest}" 0 16 digest)
set(text "namespace trilane {\nextern const char* const g_TrilaneBuildId;\nconst char* const g_TrilaneBuildId = \"${VERSION}-${digest}\";\n}\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
