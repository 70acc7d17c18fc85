#pragma once

// The error-list dialog: a modal window listing several lines of messages in a scrollable text
// area (the errors collected by an import or a form's checks, or a question about them), with
// buttons to save the list to a text file and to clear it. Its texts follow its language: Arabic
// for Arabic, English otherwise. In silent mode it is never shown and answers 0.
//
// It is shown through the application's modal host; a test's scripted host answers for the user
// (script the name "ERROR_DLG").

#include <memory>
#include <string>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class Label;
class Memo;
class PushButton;
}  // namespace platform

enum class T_Buttons_Type { btYES, btYESNO };

class TERROR_DLG : public platform::Form {
 public:
  explicit TERROR_DLG(platform::Component* owner);

  T_Language language() const { return f_lang; }
  void language(T_Language language);
  T_Buttons_Type Buttons_Type() const { return F_Buttons_Type; }
  void Buttons_Type(T_Buttons_Type type);

  // Each text is appended as a line when it holds more than blanks.
  void Add_Text(const std::string& astr, const std::string& a = {});
  // The Arabic and the Latin text of a message code.
  void Add_Error(T_Result err);
  int Lines_Count() const;
  T_Strings Lines() const;
  void Clear();
  // Asks for a file through the modal host and appends the lines to it.
  void Save_BTNClick();
  void Title(const std::string& text);
  std::string Title() const;
  // The modal result; 0 in silent mode, where nothing is shown.
  int showmodal();

  platform::Memo* Error_Text() const { return f_text; }

 private:
  void Apply_Kind();
  T_Language f_lang = T_Language::LATIN;
  T_Buttons_Type F_Buttons_Type = T_Buttons_Type::btYES;
  platform::Label* f_title = nullptr;
  platform::Memo* f_text = nullptr;
  platform::PushButton *f_yes = nullptr, *f_no = nullptr, *f_ok = nullptr, *f_save = nullptr, *f_clear = nullptr;
};

// Shows the lines in the dialog, in the language given, under the title of that language. A line
// "arabic@latin" gives two lines, the Arabic part first (an empty part gives none). Nothing is
// shown for an empty list. The answer is the dialog's modal result.
int Show_Lines_Dialog_In(T_Language language, const std::string& arabic_title, const std::string& latin_title,
                         const T_Strings& lines);
int Show_Lines_Dialog_Lang(const std::string& arabic_title, const std::string& latin_title, const T_Strings& lines);
int Show_Lines_Dialog(const T_Strings& lines);

}  // namespace zyl
