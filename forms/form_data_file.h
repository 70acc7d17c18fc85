#pragma once

// The form-data text file: a form whose `f_save_astext` is "1" exports what each committed save
// wrote to "forms_data/<dictionary>/<today>/[<key>]-<unique id>.txt" under the data folder, an
// INI-style file (MAIN, FORM_DATA, then per grid a GRID section and one "<GRID>_ROW" section per
// filled row; a number bare, every other value in double quotes). Only after the commit: a save that
// rolled back leaves no file that says it was saved. The dictionary id and the typed key pass the
// name filter, so no key ("A/../x") names another folder.

#include <string>

#include "foundation/enums.h"

namespace zyl {

class O_Form;

// The file's full name (made afresh, with a new unique id, at each call).
std::string Form_Data_File_Name(const O_Form& form);
// Writes the file, making its folders; 0 or the write's code. `file_name` gets the name written.
T_Result Save_Form_Data_File(O_Form& form, std::string* file_name = nullptr);

}  // namespace zyl
