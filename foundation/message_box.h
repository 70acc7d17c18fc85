#pragma once

// Message boxes: the one family of notices and questions every layer uses. Each call takes the
// interface language and both texts and shows the one that belongs to the language (the system's
// first language shows the Arabic text, any other the Latin one).
//
// Nothing here knows a window. The boxes end in `Show_Message_Dialog`, which hands the chosen text
// to the dialog the user-interface layer installs at start-up (`Set_Message_Dialog`). Until one is
// installed, and whenever silent mode is on or the process is not a desktop program, nobody can be
// asked: notices show nothing and questions answer for the user (see `T_Confirm_Risk`).
//
// Result codes -1 to -10 are never shown, code 0 shows nothing, and a numbered message shows the
// caption `S_MSG_NO` and the code before its text and sounds the beep first.
//
// User-interface thread only; no locking.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

// What the dialog offers: no button, OK and Cancel (a question whose act can be undone: OK is the
// default), OK alone (a notice, with the warning icon), OK alone with the information icon (a notice
// that something was done), or OK and Cancel before an act that cannot be undone (Cancel is the
// default, so a Return typed ahead does not agree to it).
enum class T_Msg_Dlg_Kind { mdkNoButtons = 0, mdkOkCancel = 1, mdkOk = 2, mdkInfo = 3, mdkOkCancelNoUndo = 4 };

// How a question answers when nobody can be asked (silent mode, no desktop, no dialog), and which
// button it opens on. A plain question goes on ("1") and opens on OK; a question before destructive
// work that cannot be undone (deleting, overwriting, sending data away) must not be agreed to by
// nobody, so it answers as Cancel ("0"), and it opens on Cancel.
enum class T_Confirm_Risk { crPlain, crDestructive };

// The dialog of the user-interface layer: shows the message with the title modally and answers "1"
// when it was closed with OK, else "0".
using T_Message_Dialog = std::function<T_Logic(T_Language language, const std::string& text,
                                               const std::string& title, T_Msg_Dlg_Kind kind)>;

// Installs the dialog (an empty function removes it).
void Set_Message_Dialog(T_Message_Dialog dialog);
bool Message_Dialog_Installed();
// True when a box would be shown now: a desktop program, silent mode off, a dialog installed.
bool Can_Ask_User();

// Notices: always "0".
T_Logic Show_Msg_Texts(T_Language language, std::string_view atext, std::string_view ltext);
T_Logic Show_Msg(T_Language language, std::string_view atext, std::string_view ltext);
// A notice that what the user asked for was done (saved, processed): the information icon.
T_Logic Show_Info_Msg(T_Language language, std::string_view atext, std::string_view ltext);
// The caption's first- and second-language texts (the defaults teach the caption store).
T_Logic Show_Caption_Msg(T_Language language, std::string_view caption_id, std::string_view default_atext,
                         std::string_view default_ltext);

// Questions: "1" when OK was pressed, or when nobody can be asked and the risk is plain.
T_Logic Confirm_Msg_Texts(T_Language language, std::string_view atext, std::string_view ltext,
                          T_Confirm_Risk risk = T_Confirm_Risk::crPlain);
T_Logic Confirm_Msg(T_Language language, std::string_view atext, std::string_view ltext,
                    T_Confirm_Risk risk = T_Confirm_Risk::crPlain);
T_Logic Confirm_Caption_Msg(T_Language language, std::string_view caption_id, std::string_view default_atext,
                            std::string_view default_ltext, T_Confirm_Risk risk = T_Confirm_Risk::crPlain);

// Numbered messages: "1" for code 0 (nothing shown or sounded), else "0". Codes -10 to -1 show
// nothing. Otherwise the beep sounds (even when the box then stays silent) and the box shows
// "<S_MSG_NO> :<code> <catalogue text>"; the codes that report success (-2001 "Data is saved .",
// -2002 "Operation Done Successfully") with the information icon.
T_Logic Show_Error(T_Language language, T_Result code);
// The same with an extra text appended directly to the catalogue text of each language.
T_Logic Show_Error_Extra(T_Language language, T_Result code, std::string_view extra_atext,
                         std::string_view extra_ltext);
// The same with the caption's two texts as the extra texts.
T_Logic Show_Error_Caption_Extra(T_Language language, T_Result code, std::string_view caption_id,
                                 std::string_view default_atext, std::string_view default_ltext);
// The numbered message as a question: "1" for code 0, when silent (plain risk), or
// when OK was pressed; "0" for codes -10 to -1, for Cancel, and for a destructive question that
// nobody can be asked.
T_Logic Confirm_Error(T_Language language, T_Result code, T_Confirm_Risk risk = T_Confirm_Risk::crPlain);
// The catalogue text alone (memory only, no number, no beep); "0".
T_Logic Show_Catalog_Msg(T_Language language, T_Result code);

// Chooses the text and the title for the language, then `Show_Message_Dialog`; "0" when silent.
T_Logic Show_Message_Box(T_Language language, std::string_view atext, std::string_view ltext,
                         T_Msg_Dlg_Kind kind);
// The installed dialog, on a desktop with silent mode off; else "0".
T_Logic Show_Message_Dialog(T_Language language, const std::string& text, const std::string& title,
                            T_Msg_Dlg_Kind kind);

}  // namespace zyl
