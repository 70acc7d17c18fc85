#pragma once

// Thin services between the framework and the desktop: the machine and operating-system user
// names (recorded with every audit-log entry), opening a document or starting a program, the
// keyboard layout that follows the interface language, and listing the files of a folder.
//
// Nothing here goes through a shell: documents open with "xdg-open" and programs start from an
// argument vector, so a file name or parameter can never become a command.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// The host name; empty when it cannot be read.
std::string Get_Computer_Name();
// The name of the operating-system user the process runs as; empty when it cannot be read.
std::string Get_Windows_User();

// Results of the two launchers: above 32 the program was started; 32 or below it was not (the
// launcher's convention, kept for callers that test "> 32").
inline constexpr int SHELL_STARTED = 42;
inline constexpr int SHELL_NOT_FOUND = 2;
inline constexpr int SHELL_FAILED = 0;
// No program to open the file is installed: neither the desktop's opener nor, by its answer, a
// program for the file's type.
inline constexpr int SHELL_NO_PROGRAM = 3;

// Opens a file or address with the desktop's associated program. A file (anything that is not an
// address "scheme:...") that does not exist answers SHELL_NOT_FOUND without starting anything;
// SHELL_NO_PROGRAM when no program to open it is installed (the opener is missing, or says so within
// half a second).
int Shell_Open(std::string_view file_or_address);
// Starts a program with a parameter text, split into arguments as a command line is split (blanks
// separate, double quotes group, a doubled quote inside quotes stands for one).
int Shell_Execute_Program(std::string_view program, std::string_view parameters);

// The argument vectors the two launchers start; argument 0 is the program looked up in PATH.
// A file name that begins with "-" is passed as "./name" so it cannot read as an option.
std::vector<std::string> Shell_Open_Arguments(std::string_view file_or_address);
std::vector<std::string> Program_Arguments(std::string_view program, std::string_view parameters);
std::vector<std::string> Split_Parameter_Text(std::string_view parameters);

// Two upper-case hexadecimal digits.
std::string Byte2Hex(unsigned char byte);

// The keyboard layout of a language: "00000401" (Arabic) for a right-to-left language, "00000409"
// (US English) otherwise, by the language's direction in the system parameters.
std::string Keyboard_Layout_Name(T_Language language);
// No portable call switches the desktop's layout, so the request is recorded and nothing changes
// system-wide; forms and tests read back which layout was wanted last (empty before any request).
void Set_Keyboard_For_Lang(T_Language language);
void Set_Keyboard_Lang(T_Language language);
void Set_Latin_Keyboard();
// On: the form language's layout. Off: the Latin layout when the form is Arabic, else nothing.
void Switch_Form_Keyboard(T_Language form_language, bool on);
std::string Requested_Keyboard_Layout();

// Folder + name of every entry of the folder matching the mask ("*" and "?", case ignored; "*.*"
// matches every name) that is not itself a folder, sorted by name. The folder may end in "/" or
// "\"; an empty list when it does not exist.
T_Strings List_Dir_Files(std::string_view folder, std::string_view mask);

}  // namespace zyl
