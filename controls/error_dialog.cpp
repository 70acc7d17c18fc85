/*
 * Builds a modal message window in code and fills it with lines of text. The memo is the only
 * store of the lines: adding, counting, saving and clearing all read or rewrite it. The Show_Lines
 * functions make a dialog on the stack, set its language, split and add the lines, set the title
 * and return the modal result. The button kind and the language both decide captions, so the order
 * in which they are set matters.
 */
#include "controls/error_dialog.h"

#include <string>
#include <type_traits>

#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/color.h"
#include "platform/ui/edits.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"

namespace zyl {

using namespace platform;

namespace {

// The form is passed as owner and nothing here deletes the control, so the pointers the dialog
// keeps are plain references. Types not built on WinControl, such as the title label, ignore the
// tab order.
template <class T>
T* Place(TERROR_DLG* form, const char* name, int left, int top, int width, int height, const std::string& text,
         int tab_order) {
  T* c = new T(form);
  c->set_name(name);
  c->set_parent(form);
  c->set_bounds(left, top, width, height);
  c->set_text(text);
  if constexpr (std::is_base_of_v<WinControl, T>) c->set_tab_order(tab_order);
  return c;
}

}  // namespace

TERROR_DLG::TERROR_DLG(Component* owner) : Form(owner) {
  set_name("ERROR_DLG");
  set_caption("ERROR_DLG");
  set_client_size(805, 598);
  f_title = Place<Label>(this, "ERROR_TITLE", 12, 38, 781, 20, "System Message", 0);
  f_title->set_transparent(true);
  f_text = Place<Memo>(this, "ERROR_TEXT", 12, 68, 781, 461, "", 0);
  f_text->set_color(clBtnFace);
  f_text->font().set_color(clBlack);
  f_text->set_read_only(true);
  f_text->set_memo_scroll_bars(ScrollBars::ssBoth);
  f_yes = Place<PushButton>(this, "Button_Yes", 213, 554, 75, 25, "Yes", 1);
  f_no = Place<PushButton>(this, "BUTTON_NO", 468, 553, 75, 25, "No", 2);
  f_ok = Place<PushButton>(this, "Button_OK", 344, 554, 75, 25, "OK", 3);
  f_save = Place<PushButton>(this, "Save_BTN", 616, 553, 89, 25, "Save", 4);
  f_clear = Place<PushButton>(this, "Clear_BTN", 48, 553, 89, 25, "Clear", 5);
  // Yes and OK give the same result, so a caller tests for mrOk whichever kind of buttons is
  // shown. Save and Clear get click handlers and no modal result.
  f_yes->set_modal_result(mrOk);
  f_ok->set_modal_result(mrOk);
  f_no->set_modal_result(mrCancel);
  f_save->on_click = [this](Component&) { Save_BTNClick(); };
  f_clear->on_click = [this](Component&) { Clear(); };
  set_position(Position::poScreenCenter);
  // This comes last because it uses the buttons created above.
  Apply_Kind();
}

void TERROR_DLG::Apply_Kind() {
  const bool question = F_Buttons_Type == T_Buttons_Type::btYESNO;
  f_yes->set_visible(question);
  f_no->set_visible(question);
  f_ok->set_visible(!question);
  const bool arabic = f_lang == T_Language::ARABIC;
  if (question)
    set_caption(arabic ? "رسالة إستعلام" : "Confirmation dialog");
  else
    set_caption(arabic ? "رسالة تأكيد " : "Information dialog");
}

void TERROR_DLG::Buttons_Type(T_Buttons_Type type) {
  // Setting the same type again leaves the caption alone; a real change replaces it with the
  // caption of the new kind.
  if (type == F_Buttons_Type) return;
  F_Buttons_Type = type;
  Apply_Kind();
}

void TERROR_DLG::language(T_Language language) {
  f_lang = language;
  // The caption set by this call is replaced at the end by the general "Message" one. A later
  // change of Buttons_Type brings the caption of the kind back.
  Apply_Kind();
  const bool arabic = language == T_Language::ARABIC;
  // The texts read in the dialog's language; the designed places of the buttons stay.
  const BiDiMode mode = arabic ? BiDiMode::bdRightToLeft : BiDiMode::bdLeftToRight;
  f_title->set_bidi_mode(mode);
  f_text->set_bidi_mode(mode);
  f_save->set_text(arabic ? "حفظ" : "Save");
  f_yes->set_text(arabic ? "موافق" : "Yes");
  f_no->set_text(arabic ? "غير موافق" : "No");
  f_ok->set_text(arabic ? "نعم" : "OK");
  f_clear->set_text(arabic ? "مسح" : "Clear");
  set_caption(arabic ? "رسالة" : "Message");
}

void TERROR_DLG::Add_Text(const std::string& astr, const std::string& a) {
  T_Strings lines = f_text->lines();
  // An empty memo may report one empty line; it is dropped so that the first text becomes the
  // first line. The count is taken after that, so the memo is rewritten only when a text was
  // really added. Add_Text("", "Disk full") on an empty memo leaves one line.
  if (lines.size() == 1 && lines.front().empty()) lines.clear();
  const size_t before = lines.size();
  for (const std::string* text : {&astr, &a})
    if (!Trim_Text(*text).empty()) lines.push_back(*text);
  if (lines.size() != before) f_text->set_lines(lines);
}

void TERROR_DLG::Add_Error(T_Result err) {
  // Both texts go in, whatever the dialog's language is.
  Add_Text(Get_Message_AText(err), Get_Message_LText(err));
}

T_Strings TERROR_DLG::Lines() const {
  T_Strings lines = f_text->lines();
  // The same lone empty line is dropped here, so Lines_Count answers 0 for an empty memo.
  if (lines.size() == 1 && lines.front().empty()) lines.clear();
  return lines;
}

int TERROR_DLG::Lines_Count() const {
  return static_cast<int>(Lines().size());
}

void TERROR_DLG::Clear() {
  f_text->set_lines({});
}

void TERROR_DLG::Save_BTNClick() {
  FileDialogRequest request;
  request.title = f_lang == T_Language::ARABIC ? "حفظ" : "Save";
  request.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
  request.default_ext = "txt";
  std::string path;
  // A cancelled dialog and an empty path both end here with nothing written.
  if (!Application::instance().modal_host().save_file(request, path) || path.empty()) return;
  Append_Text_File(path, Lines());
}

void TERROR_DLG::Title(const std::string& text) {
  f_title->set_text(text);
}

std::string TERROR_DLG::Title() const {
  return f_title->text();
}

int TERROR_DLG::showmodal() {
  // The lines and title stay set; only the showing is skipped. Show_Lines_Dialog_In also answers 0
  // for an empty list, so 0 does not tell the two cases apart.
  if (Get_Silent_Mode() == LOGIC_TRUE) return 0;
  return show_modal();
}

int Show_Lines_Dialog_In(T_Language language, const std::string& arabic_title, const std::string& latin_title,
                         const T_Strings& lines) {
  if (lines.empty()) return 0;
  TERROR_DLG dialog(nullptr);
  dialog.language(language);
  for (const std::string& line : lines) {
    // Only the first '@' splits: "a@b@c" gives "a" and "b@c", and "@Disk full" gives just "Disk
    // full".
    const size_t at = line.find('@');
    if (at == std::string::npos)
      dialog.Add_Text(line);
    else
      dialog.Add_Text(line.substr(0, at), line.substr(at + 1));
  }
  // Every language but Arabic takes the Latin title. The button kind is never set here, so the
  // dialog shows OK and not Yes and No.
  dialog.Title(language != T_Language::ARABIC ? latin_title : arabic_title);
  return dialog.showmodal();
}

int Show_Lines_Dialog_Lang(const std::string& arabic_title, const std::string& latin_title, const T_Strings& lines) {
  return Show_Lines_Dialog_In(O_Main_Data().Current_Language, arabic_title, latin_title, lines);
}

int Show_Lines_Dialog(const T_Strings& lines) {
  // The empty titles replace the designed "System Message", so the title label is blank.
  return Show_Lines_Dialog_In(O_Main_Data().Current_Language, {}, {}, lines);
}

}  // namespace zyl
