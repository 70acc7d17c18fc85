#pragma once

// Printer helpers on the current printer (`platform::Printer::current()`) and the pictures kept for
// dictionary values in `S_DICT_IMAGE_TBL` (company, dictionary, value, four-digit counter; the
// picture's bytes, its kind and two notes).
//
// Pictures are read on every engine (SQLite included), every value goes to the statement bound, and a
// failure answers its code: -1106 when the picture row does not exist or holds no picture, -1108
// when its bytes are no picture, the database's code when it cannot be read.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "forms/record_images.h"

namespace zyl::platform {
class Printer;
}

namespace zyl {

class O_Flds;
class o_preForm;
class T_Picture;

// --- printer helpers
bool Printers_Present();
// Printers are installed and a print job runs.
bool Printer_Ready();
void Printer_Abort();
// With printers installed: a running job is aborted and a new document begun; false without one.
bool Printer_Begin_Doc();
void Printer_End_Doc();
// Begins the printer's document for a print of the form; when the job cannot start (the printer
// refuses it, its file cannot be written) the user is told, with the printer's name or the file's,
// and false is answered: nothing was printed.
bool Begin_Print_Job(platform::Printer& printer, o_preForm& form);
// The current printer's device description: its name as device, the port ("FILE:" for the PDF-file
// printer, else the printer's name; the platform names no other port) and no driver name.
void Get_Printer_Device(std::string& device, std::string& driver, std::string& port);
// Selects the installed printer of that device name on the current printer object (the driver and
// port are the platform's own business); false when there is none of that name or a job runs.
bool Set_Printer_Device(std::string_view device, std::string_view driver, std::string_view port);

// --- dictionary pictures
// The row of the session's company (counter as four digits); 0 when found.
T_Result Read_Dict_Image_Rec(std::string_view session_id, std::string_view dict_id, std::string_view value,
                             O_Flds* record, int counter);
T_Result Dict_Image_Exists(std::string_view session_id, std::string_view dict_id, std::string_view value,
                           int counter);
// The picture of the value (counter 0 is 1); from the picture files when the session's parameter
// Images_to_Files is on.
T_Result Load_Dict_Image(std::string_view session_id, std::string_view dict_id, std::string_view value,
                         T_Picture& picture, int counter);
// Every picture row of the value; 0 or the database's code.
T_Result Delete_Dict_Images(std::string_view session_id, std::string_view dict_id, std::string_view value);

}  // namespace zyl
