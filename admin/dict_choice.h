#pragma once

// The dictionary lists of the administration's forms: the main module's visible dictionaries of
// some kinds for the session's company, and a combo of their names in a language.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/control.h"

namespace zyl {

namespace platform {
class ComboBox;
}

std::vector<std::string> Main_Module_Dict_Ids(std::string_view session_id,
                                              std::initializer_list<T_Dict_Status> kinds);
// The names in the language, the choice kept (the first when none); the change handler is set after.
void Fill_Dict_Combo(platform::ComboBox& box, const std::vector<std::string>& ids, std::string_view session_id,
                     bool arabic, platform::NotifyEvent on_change);

}  // namespace zyl
