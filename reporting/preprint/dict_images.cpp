/*
 * Wraps the current printer for callers that start, stop or pick a device, and reads, tests and
 * deletes the pictures kept per dictionary value. The reading calls build their query in
 * Open_Image_Row, which keys it by company, dictionary, value and counter, so they share one set
 * of answers: 0 for a row, kNo_Picture for none, otherwise the database's code. Load_Dict_Image
 * takes the picture from files instead when the session is set that way. The printer calls test
 * that a printer is installed before they touch the current one, except Begin_Print_Job, which is
 * handed its printer.
 */
#include "reporting/preprint/dict_images.h"

#include <exception>
#include <string>

#include "controls/pictures.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "forms/pre_form.h"
#include "forms/record_images.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/printer.h"

namespace zyl {

namespace {

constexpr T_Result kNo_Picture = -1106;

// Pads the counter to the four digits the key column holds: 7 becomes "0007", and 0 or a negative
// becomes "0001". A counter above 9999 keeps all its digits.
std::string Counter_Text(int counter) {
  std::string s = std::to_string(counter <= 0 ? 1 : counter);
  return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// The key conditions, every value bound.
void Key_Where(O_Query& q, std::string_view session_id, std::string_view dict_id, std::string_view value) {
  // The conditions name the alias A, so they fit only a select that declares it; the delete below
  // has no alias and writes its own.
  const auto bind = [&q](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  q.SQL.push_back("where A.COMP_ID = " + bind(get_session_comp_id(session_id)));
  q.SQL.push_back("and A.DICT_ID = " + bind(dict_id));
  q.SQL.push_back("and A.DICT_VAL = " + bind(value));
}

// Leaves q open on the row, so the caller can read fields from it afterwards. Key_Where must run
// before the counter's condition is added, because it supplies the "where" that the later "and"
// continues.
T_Result Open_Image_Row(O_Query& q, std::string_view session_id, std::string_view dict_id, std::string_view value,
                        int counter) {
  q.Name = "Dict_Image";
  q.SQL = {"select A.* from &S_DICT_IMAGE_TBL A"};
  Key_Where(q, session_id, dict_id, value);
  q.SQL.push_back("and A.COUNTER = " + Bind_Slot(q.Bound_Values, platform::Value(Counter_Text(counter))));
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  q.First();
  return q.Eof() ? kNo_Picture : 0;
}

}  // namespace

// --- printer helpers

bool Printers_Present() { return platform::Printer::installed(); }

// The installed test comes first, so the current printer is not asked for when there is none.
bool Printer_Ready() { return Printers_Present() && platform::Printer::current().printing(); }

void Printer_Abort() {
  if (Printer_Ready()) platform::Printer::current().abort();
}

// Any job still running is aborted, not finished: its pages are given up for the new document.
bool Printer_Begin_Doc() {
  if (!Printers_Present()) return false;
  platform::Printer& printer = platform::Printer::current();
  if (printer.printing()) printer.abort();
  return printer.begin_doc();
}

// On failure the output file decides the message: a printer that writes to a file is reported by
// that path, any other by its name.
bool Begin_Print_Job(platform::Printer& printer, o_preForm& form) {
  if (printer.begin_doc()) return true;
  const std::string file = printer.output_file();
  if (!file.empty())
    form.show_message("تعذر بدء الطباعة إلى الملف : " + platform::isolate_path(file),
                      "The print job could not be started on the file : " + file);
  else
    form.show_message("تعذر بدء الطباعة على الطابعة : " + printer.printer_name(),
                      "The print job could not be started on the printer : " + printer.printer_name());
  return false;
}

void Printer_End_Doc() {
  if (Printer_Ready()) platform::Printer::current().end_doc();
}

// With no printer installed all three come back empty; otherwise port repeats the device name.
void Get_Printer_Device(std::string& device, std::string& driver, std::string& port) {
  device = platform::Printer::installed() ? platform::Printer::current().printer_name() : std::string();
  driver.clear();
  port = device;
}

// A name that is already current answers true without touching the printer. The driver and port
// arguments are ignored.
bool Set_Printer_Device(std::string_view device, std::string_view, std::string_view) {
  if (!platform::Printer::installed() || Trim_Text(device).empty()) return false;
  platform::Printer& printer = platform::Printer::current();
  if (printer.printer_name() == device) return true;
  return printer.set_printer_name(std::string(device));
}

// --- dictionary pictures

T_Result Read_Dict_Image_Rec(std::string_view session_id, std::string_view dict_id, std::string_view value,
                             O_Flds* record, int counter) {
  // A null record makes this a pure test for the row; a given one is filled only when the answer
  // is 0.
  O_Query q;
  const T_Result r = Open_Image_Row(q, session_id, dict_id, value, counter);
  if (r == 0 && record) q.fill_Flds(*record);
  return r;
}

// Answers a result code, not a truth value: 0 means the row exists.
T_Result Dict_Image_Exists(std::string_view session_id, std::string_view dict_id, std::string_view value,
                           int counter) {
  return Read_Dict_Image_Rec(session_id, dict_id, value, nullptr, counter);
}

T_Result Load_Dict_Image(std::string_view session_id, std::string_view dict_id, std::string_view value,
                         T_Picture& picture, int counter) {
  // The file branch gets the counter as a number, so it applies the same "0 means 1" rule itself.
  if (get_session_params(session_id).Images_to_Files() != LOGIC_FALSE)
    return Load_Record_File_Picture(session_id, dict_id, value, counter <= 0 ? 1 : counter, picture);
  try {
    O_Query q;
    if (const T_Result r = Open_Image_Row(q, session_id, dict_id, value, counter); r != 0) return r;
    const std::unique_ptr<O_Fld> image = q.Fld_Get("DICT_IMAGE");
    T_Stream* stream = image ? image->Value().Asstream() : nullptr;
    // A row whose picture field is missing or empty answers the same code as no row at all.
    if (!stream || stream->Size() == 0) return kNo_Picture;
    // The kind is read from the bytes, whatever IMAGE_TYPE says (a BMP stored as "JPG" still shows).
    return Stream_To_Picture(*stream, picture);
  } catch (const std::exception& e) {
    // An exception from the query or the decoding ends here as a logged -1, so it does not reach
    // the caller.
    Log_Error(session_id, std::string("Dictionary picture: ") + e.what());
    return -1;
  }
}

// No counter condition is given, so the rows of every counter of the value go.
T_Result Delete_Dict_Images(std::string_view session_id, std::string_view dict_id, std::string_view value) {
  O_Query q;
  q.Name = "Dict_Image_Delete";
  q.SQL = {"delete from &S_DICT_IMAGE_TBL"};
  const auto bind = [&q](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  q.SQL.push_back("where COMP_ID = " + bind(get_session_comp_id(session_id)));
  q.SQL.push_back("and DICT_ID = " + bind(dict_id));
  q.SQL.push_back("and DICT_VAL = " + bind(value));
  return q.Exec_Query(session_id);
}

}  // namespace zyl
