#pragma once

namespace quillmark {

class QuillMarkApp;

// LoadMountedList: fills the mounted-skin list from the record file through the store, in file
// order. A missing file leaves the list empty without a word. A damaged file (not a record file,
// or one that fails its check) is renamed aside so nothing is lost; one that cannot be written is
// opened read-only. Either way the user is told once what was done and why. Returns the number
// of rows loaded.
int LoadMountedList(QuillMarkApp& app);

} // namespace quillmark
