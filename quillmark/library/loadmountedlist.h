#pragma once

class QuillMarkApp;

// LoadMountedList: fills the mounted-skin list from the record file, in file order. A missing
// file leaves the list empty without a word. A file that is not a record file (not a database, or
// another schema) is renamed aside so nothing is lost, the user is told once, and the list starts
// empty. Returns the number of rows loaded.
int LoadMountedList(QuillMarkApp& app);
