#pragma once

// The session's own temporary folder under the data path.

#include <string>
#include <string_view>

namespace zyl {

// "Temp/" + the session id (name characters only) + "_" + the process id + "/": every user of a data
// location shares its "Temp" folder, so what one session writes there to send or show, and removes
// afterwards, is kept apart from the files of every other session (the old mail form emptied the
// whole "Temp" folder when it closed, other users' files too). The folder is not made here.
std::string get_session_temp_folder(std::string_view id);

// Whether the file lies inside that folder (names compared as written, after lexical normalisation).
bool In_Session_Temp_Folder(std::string_view id, std::string_view file);

}  // namespace zyl
