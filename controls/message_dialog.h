#pragma once

// The message dialog: the small modal window behind every notice and question of the system
// (foundation/message_box.h chooses the text and the title; this file shows them). It is laid out
// in code from the font's dialog units: a warning icon (the information icon on a notice of
// success), the message wrapped at half the screen width, and the buttons centred under them. In a
// right-to-left language it reads right to left and the icon, text and buttons take their mirror
// places. A question opens on OK when its act can be undone (posting is un-posted), on Cancel when
// it cannot (a deletion), so a careless Return does not agree to that; a line under the message
// says what Return does.
//
// The dialog is shown through the application's modal host: the program's host runs it on the
// screen, a test's scripted host answers for the user (script the class name "TMessageForm").
//
// `Install_Message_Dialog` is run once at start-up by the desktop program: from then on the boxes
// of every layer (foundation, database, dictionary) show this dialog, the foundation's beep sounds
// through the application, and the process record's plain-text message event shows a notice.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/message_box.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

namespace zyl {

namespace platform {
class Canvas;
}

// Button captions: the system's first language, and every other language.
inline constexpr std::string_view MSG_OK_CAPTION_LANG1 = "موافق";
inline constexpr std::string_view MSG_CANCEL_CAPTION_LANG1 = "إلغاء الأمر";
inline constexpr std::string_view MSG_OK_CAPTION = "OK";
inline constexpr std::string_view MSG_CANCEL_CAPTION = "Cancel";

// The dialog window. It remembers the language it was made for, which decides its reading order.
class TMessageForm : public platform::Form {
 public:
  TMessageForm(platform::Component* owner, T_Language language);
  T_Language language() const { return f_language; }

 private:
  T_Language f_language;
};

// The average character width (the 52 Latin letters' width / 52) and the character height of the
// canvas's font: the dialog units are a quarter of the one and an eighth of the other.
platform::Size Avg_Char_Width(platform::Canvas& canvas);

// Builds the dialog (not shown); the application owns it until the caller lets it go.
std::unique_ptr<TMessageForm> Create_Message_Form(T_Language language, const std::string& text,
                                                  const std::string& title, T_Msg_Dlg_Kind kind);

// Shows the dialog modally, on a desktop with silent mode off; "1" when it was closed with OK,
// else "0" (Cancel, or closed without a button).
T_Logic Run_Message_Dialog(T_Language language, const std::string& text, const std::string& title,
                           T_Msg_Dlg_Kind kind);

// Makes `Run_Message_Dialog` the dialog of the message boxes, the application's beep the system
// beep, and a notice the process record's `show_massage_event`.
void Install_Message_Dialog();

}  // namespace zyl
