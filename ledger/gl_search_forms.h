#pragma once

// The search forms of the ledger's codes, named by their dictionaries (the class names, "TS_GL_AC"
// ..., are also the form ids the dictionaries give): query search forms over the paged search grid,
// each ordered by its code.
// - `TS_GL_AC` accounts: code, name, group, type (summary/detail), "Has Analytical No", currency and
//   reference number (the last only when the GL parameter GL_USE_AC_REF_NO is "1");
// - `TS_GL_CC` cost centres and `TS_GL_PRJ` activities: code, name, status (held or active) and type;
// - `TS_GL_ID` analytical numbers: number, name, bound account;
// - `TS_GL_Curr` currencies: code, name, exchange rate (5 decimals);
// - `TS_GL_DOC` document types: type, name.
// The flag columns show their meaning in the grid's language (Arabic or Latin; other interface
// languages get no text), nothing on a row without a code. Filters and sorting work on the stored
// values.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/search_form.h"

namespace zyl {

class O_Column;
class O_Query_Search_Grid;

// A flag column shown as text: the Arabic and Latin texts of a set flag and of any other value. A
// null or empty flag is "set" exactly when the test is "differs from" (the cost centres' "DETAILED
// unless 0" shows an empty flag as detailed; the activities' "detailed when 1" as summary).
struct T_Flag_Texts {
  std::string Set_Value;       // the stored value tested
  bool Set_When_Equal = true;  // true: set when the value equals Set_Value; false: when it differs
  std::string Set_AText, Set_LText, Other_AText, Other_LText;
};

// The text a flag column shows for a stored value on a row whose code is `code`.
std::string Flag_Display_Text(const T_Flag_Texts& texts, std::string_view value, std::string_view code,
                              T_Language language);

class TGL_Search_Form : public O_Query_Search_Form {
 public:
  struct T_Col {
    std::string Id;
    std::string AFld, LFld;  // LFld empty: one field for both languages
    std::string ACaption, LCaption;
    int Width = 100;
    bool Number = false;  // a number column (right aligned, with the column's decimals)
  };
  TGL_Search_Form(platform::Component* owner, std::string_view id, std::string_view acaption,
                  std::string_view lcaption, std::string_view table, const std::vector<T_Col>& cols);
  O_Query_Search_Grid& Grid() const { return *f_grid; }
  O_Column* Col(std::string_view id) const;

 protected:
  // The column shows the flag's text in the grid's language.
  void Flag_Column(std::string_view col_id, T_Flag_Texts texts);
  T_Result Activate_Form() override;

 private:
  O_Query_Search_Grid* f_grid = nullptr;
  std::string f_table;
};

class TS_GL_AC : public TGL_Search_Form {
 public:
  explicit TS_GL_AC(platform::Component* owner);

 protected:
  T_Result Activate_Form() override;
};

class TS_GL_CC : public TGL_Search_Form {
 public:
  explicit TS_GL_CC(platform::Component* owner);
};

class TS_GL_PRJ : public TGL_Search_Form {
 public:
  explicit TS_GL_PRJ(platform::Component* owner);
};

class TS_GL_ID : public TGL_Search_Form {
 public:
  explicit TS_GL_ID(platform::Component* owner);
};

class TS_GL_Curr : public TGL_Search_Form {
 public:
  explicit TS_GL_Curr(platform::Component* owner);
};

class TS_GL_DOC : public TGL_Search_Form {
 public:
  explicit TS_GL_DOC(platform::Component* owner);
};

}  // namespace zyl
