/*
 * Turns result codes, captions and ready texts into notices and questions for the user.
 * Show_Message_Box picks the text and title of the language, and Show_Message_Dialog hands them to
 * the installed dialog, provided the environment is the desktop and silent mode is off. Notices
 * answer LOGIC_FALSE whatever the user does, so a caller can pass the result on as its own
 * failure; only the code 0 answers LOGIC_TRUE. Confirmations return the user's choice, or an
 * answer fixed by the risk when nobody can be asked.
 */
#include "foundation/message_box.h"

#include <string>
#include <utility>

#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/messages.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kMsgNoId = "S_MSG_NO";
constexpr std::string_view kMsgNoFirst = "رسالة رقم ";
constexpr std::string_view kMsgNoSecond = "Message No";
constexpr std::string_view kMsgFromSysId = "S_MSG_FROM_SYS";
constexpr std::string_view kMsgFromSysFirst = "رسالة من النظام";
constexpr std::string_view kMsgFromSysSecond = "Module Message";

// The one place the dialog is kept, empty until one is installed. Being a local static, it is
// built at the first call, so it can be used even while other globals are still being set up.
T_Message_Dialog& Installed_Dialog() {
  static T_Message_Dialog dialog;
  return dialog;
}

bool Is_Desktop() {
  return O_Main_Data().env_type == t_env_type::etdesktop;
}

bool Is_Silent() {
  return Get_Silent_Mode() == LOGIC_TRUE;
}

// Every language other than the first gets the second text, so there is no third case to handle.
bool Is_First_Language(T_Language language) {
  return language == Get_Lang1();
}

// Codes the lower layers use among themselves (-1 "not found" and its kin); never shown.
bool Is_Hidden_Code(T_Result code) {
  return code >= -10 && code <= -1;
}

// The catalogue's reports of success, shown as information rather than as a warning.
bool Is_Success_Code(T_Result code) {
  return code == -2001 || code == -2002;
}

T_Msg_Dlg_Kind Notice_Kind(T_Result code) {
  return Is_Success_Code(code) ? T_Msg_Dlg_Kind::mdkInfo : T_Msg_Dlg_Kind::mdkOk;
}

// Stands in for the user when no question can be put: an unattended run goes on with ordinary
// steps but not with a destructive one.
T_Logic Unasked_Answer(T_Confirm_Risk risk) {
  return risk == T_Confirm_Risk::crDestructive ? LOGIC_FALSE : LOGIC_TRUE;
}

// The two lines of a numbered message. Only the text of the language is looked up; the other stays
// empty, as only the chosen line is ever shown. Both prefixes are asked for, so the caption store
// learns both defaults.
void Numbered_Lines(T_Language language, T_Result code, std::string_view extra_atext,
                    std::string_view extra_ltext, std::string_view arabic_separator, std::string& aline,
                    std::string& lline) {
  std::string atext;
  std::string ltext;
  if (Is_First_Language(language)) {
    atext = Get_Message_AText(code);
  } else {
    ltext = Get_Message_LText(code);
  }
  Beep_Sound();
  const std::string number = std::to_string(code);
  // With the default caption, code -50 and the text "File missing" give "Message No :-50 File
  // missing". Nothing is put between the text and the extra, so an extra must bring its own
  // leading blank.
  lline = Get_Caption_Lang2(kMsgNoId, kMsgNoSecond) + " :" + number + " " + ltext + std::string(extra_ltext);
  aline = Get_Caption_Lang1(kMsgNoId, kMsgNoFirst) + std::string(arabic_separator) + number + " " + atext +
          std::string(extra_atext);
}

}  // namespace

// Replaces the dialog held before; an empty one removes it, and confirmations then fall back to
// the answer fixed by the risk.
void Set_Message_Dialog(T_Message_Dialog dialog) {
  Installed_Dialog() = std::move(dialog);
}

bool Message_Dialog_Installed() {
  return static_cast<bool>(Installed_Dialog());
}

// Tests the same three conditions as Show_Message_Dialog; keep the two in step, or a question
// could be let through here and then refused there.
bool Can_Ask_User() {
  return Is_Desktop() && !Is_Silent() && Message_Dialog_Installed();
}

T_Logic Show_Msg_Texts(T_Language language, std::string_view atext, std::string_view ltext) {
  // The dialog's answer is dropped, since a notice leaves nothing to decide.
  if (Is_Desktop()) Show_Message_Box(language, atext, ltext, T_Msg_Dlg_Kind::mdkOk);
  return LOGIC_FALSE;
}

T_Logic Show_Msg(T_Language language, std::string_view atext, std::string_view ltext) {
  return Show_Msg_Texts(language, atext, ltext);
}

T_Logic Show_Info_Msg(T_Language language, std::string_view atext, std::string_view ltext) {
  if (Is_Desktop()) Show_Message_Box(language, atext, ltext, T_Msg_Dlg_Kind::mdkInfo);
  return LOGIC_FALSE;
}

T_Logic Show_Caption_Msg(T_Language language, std::string_view caption_id, std::string_view default_atext,
                         std::string_view default_ltext) {
  // Both captions are fetched before it is known which one, if either, will be shown, so the
  // caption store is given both defaults here too.
  const std::string atext = Get_Caption_Lang1(caption_id, default_atext);
  const std::string ltext = Get_Caption_Lang2(caption_id, default_ltext);
  return Show_Msg_Texts(language, atext, ltext);
}

T_Logic Confirm_Msg_Texts(T_Language language, std::string_view atext, std::string_view ltext,
                          T_Confirm_Risk risk) {
  // Must come before the box: Show_Message_Box answers LOGIC_FALSE when it can't ask, which would
  // read as a refusal even for an ordinary step that should go on.
  if (!Can_Ask_User()) return Unasked_Answer(risk);
  return Show_Message_Box(language, atext, ltext,
                          risk == T_Confirm_Risk::crDestructive ? T_Msg_Dlg_Kind::mdkOkCancelNoUndo
                                                                : T_Msg_Dlg_Kind::mdkOkCancel);
}

T_Logic Confirm_Msg(T_Language language, std::string_view atext, std::string_view ltext,
                    T_Confirm_Risk risk) {
  return Confirm_Msg_Texts(language, atext, ltext, risk);
}

T_Logic Confirm_Caption_Msg(T_Language language, std::string_view caption_id, std::string_view default_atext,
                            std::string_view default_ltext, T_Confirm_Risk risk) {
  const std::string atext = Get_Caption_Lang1(caption_id, default_atext);
  const std::string ltext = Get_Caption_Lang2(caption_id, default_ltext);
  return Confirm_Msg_Texts(language, atext, ltext, risk);
}

T_Logic Show_Error(T_Language language, T_Result code) {
  // Zero is success: nothing is shown and the caller may continue, so a result can be passed in
  // without testing it first.
  if (code == 0) return LOGIC_TRUE;
  if (Is_Hidden_Code(code)) return LOGIC_FALSE;
  std::string aline;
  std::string lline;
  // A failure the lower layers described further (which server did not answer) says so.
  std::string extra_atext;
  std::string extra_ltext;
  // Looked up by session and code, ahead of the desktop test, so this also happens where no box
  // will appear.
  take_session_error_detail(Current_Session_Id(), code, extra_atext, extra_ltext);
  Numbered_Lines(language, code, extra_atext, extra_ltext, " :", aline, lline);
  if (Is_Desktop()) Show_Message_Box(language, aline, lline, Notice_Kind(code));
  return LOGIC_FALSE;
}

T_Logic Show_Error_Extra(T_Language language, T_Result code, std::string_view extra_atext,
                         std::string_view extra_ltext) {
  if (code == 0) return LOGIC_TRUE;
  if (Is_Hidden_Code(code)) return LOGIC_FALSE;
  std::string aline;
  std::string lline;
  // Unlike Show_Error, this takes the extra text from the caller and does not ask the session for
  // a detail. The Arabic separator has no blank of its own, as the default prefix already ends in
  // one.
  Numbered_Lines(language, code, extra_atext, extra_ltext, ":", aline, lline);
  if (Is_Desktop()) Show_Message_Box(language, aline, lline, Notice_Kind(code));
  return LOGIC_FALSE;
}

T_Logic Show_Error_Caption_Extra(T_Language language, T_Result code, std::string_view caption_id,
                                 std::string_view default_atext, std::string_view default_ltext) {
  // The captions are looked up before the code is tested, so this happens even for 0 and for
  // hidden codes.
  const std::string atext = Get_Caption_Lang1(caption_id, default_atext);
  const std::string ltext = Get_Caption_Lang2(caption_id, default_ltext);
  return Show_Error_Extra(language, code, atext, ltext);
}

T_Logic Confirm_Error(T_Language language, T_Result code, T_Confirm_Risk risk) {
  if (code == 0) return LOGIC_TRUE;
  // A hidden code is a failure of a lower layer: nobody agrees to go on after it, silent or not.
  if (Is_Hidden_Code(code)) return LOGIC_FALSE;
  // Answered before Numbered_Lines, so a silent run neither looks up the message nor beeps. The
  // hidden test has to stay above: -5 gives LOGIC_FALSE in silent mode even at ordinary risk,
  // while -50 gives LOGIC_TRUE there. Without a dialog or a desktop, Confirm_Msg reaches the same
  // answer by risk, only later.
  if (Is_Silent()) return Unasked_Answer(risk);
  std::string aline;
  std::string lline;
  Numbered_Lines(language, code, {}, {}, " :", aline, lline);
  return Confirm_Msg(language, aline, lline, risk);
}

// Shows the catalogue text alone, without number, prefix or beep. The code is not filtered, so 0
// and hidden codes are looked up like the others.
T_Logic Show_Catalog_Msg(T_Language language, T_Result code) {
  const std::string text = Is_First_Language(language) ? Get_Catalog_AText(code) : Get_Catalog_LText(code);
  // The text goes in both places; only the one of the language is shown.
  return Show_Msg_Texts(language, text, text);
}

T_Logic Show_Message_Box(T_Language language, std::string_view atext, std::string_view ltext,
                         T_Msg_Dlg_Kind kind) {
  // Leaves before the title caption is looked up; the remaining conditions are tested in
  // Show_Message_Dialog.
  if (Is_Silent()) return LOGIC_FALSE;
  std::string message;
  std::string title;
  if (Is_First_Language(language)) {
    message = atext;
    title = Get_Caption_Lang1(kMsgFromSysId, kMsgFromSysFirst);
  } else {
    message = ltext;
    title = Get_Caption_Lang2(kMsgFromSysId, kMsgFromSysSecond);
  }
  return Show_Message_Dialog(language, message, title, kind);
}

T_Logic Show_Message_Dialog(T_Language language, const std::string& text, const std::string& title,
                            T_Msg_Dlg_Kind kind) {
  // Repeated here because this function can be called directly, without Show_Message_Box or
  // Can_Ask_User before it; calling an empty dialog must not happen.
  if (!Is_Desktop() || Is_Silent() || !Message_Dialog_Installed()) return LOGIC_FALSE;
  // A copy, so a dialog that installs another one while it runs does not pull the rug.
  const T_Message_Dialog dialog = Installed_Dialog();
  // Anything the dialog returns other than LOGIC_TRUE counts as LOGIC_FALSE, so callers see just
  // two answers.
  return dialog(language, text, title, kind) == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace zyl
