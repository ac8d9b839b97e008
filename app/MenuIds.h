#pragma once
// Command ids of the main frame's menu items.

namespace kw {

enum MenuId : int {
    ID_FILE_NEW = 6000,
    ID_FILE_OPEN = 6001,
    ID_FILE_SAVE = 6002,
    ID_FILE_GENERATE_CODE = 6003,
    ID_FILE_EXIT = 6004,
    ID_INSERT_BACKGROUND = 6005,
    ID_INSERT_CONTROL = 6006,
    ID_HELP_ABOUT = 6007,
    ID_FILE_SAVE_AS = 6008,
    ID_FILE_OPEN_RECENT = 6009,  // the submenu
    // The recent designs, most recent first.
    ID_FILE_RECENT_FIRST = 6010,
    ID_FILE_RECENT_LAST = 6018,
};

}  // namespace kw
