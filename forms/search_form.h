#pragma once

// The query search form `O_Query_Search_Form`: a search grid over a dictionary or query, narrowed by
// the text typed in the toolbar's search field and by one filter field per visible column, and F5
// ("SYS_BTN_FILTER_SEARCH") switching that text filter on and off.
//
// What a user types is a value, never SQL: every condition binds its text and escapes the wildcard
// characters, so a quote, "%" or "_" is searched for as the character it is. The text is found
// anywhere in the column ("%" before and after). Column names come from the grid's design, and only
// names made of letters, digits and "_" become SQL text.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "forms/med_form.h"

namespace zyl {

struct T_Search_Column {
  std::string Id;
  std::string AFld_Name;  // first-language field name
  std::string LFld_Name;  // second-language field name
  std::string Letter;     // table letter, empty for the grid's own table ("A")
  bool Hidden = false;
};

// What the search form needs of its grid; the query search grid of the controls implements it.
class I_Search_Grid {
 public:
  virtual ~I_Search_Grid() = default;
  virtual std::vector<T_Search_Column> Search_Columns() const = 0;
  // The column the search field searches in.
  virtual int Search_Col() const = 0;
  // The grid's extra condition lines and the values their value slots stand for.
  virtual T_Strings& Extra_SQL() = 0;
  virtual T_Bound_Values& Extra_Bound() = 0;
  virtual T_Result Load_Data() = 0;
};

// The LIKE pattern of a typed text: "!", "%" and "_" escaped with "!", "%" around.
std::string Search_Like_Pattern(std::string_view text);
// The condition of one column for a typed text: "(A.NAME Like <slot> ESCAPE '!')" (UPPER on both
// sides on Oracle); empty for an empty text or a column without a usable field name.
std::string Search_Condition(const T_Search_Column& column, T_Language language, std::string_view text,
                             bool oracle, T_Bound_Values& bound);

class O_Query_Search_Form : public O_MedForm {
 public:
  explicit O_Query_Search_Form(platform::Component* owner);

  I_Search_Grid* Search_grid() const { return f_grid; }
  void Search_grid(I_Search_Grid* grid) { f_grid = grid; }
  // The toolbar's search field text and the per-column filter texts (by column id).
  std::string Search_Text;
  std::map<std::string, std::string> Column_Filters;
  // F5: clears an active text filter, else sets the joined conditions as the grid's only extra
  // condition; then the grid loads its data.
  T_Result Filter_By_Text();

 protected:
  void Set_Form_Defaults() override;

 private:
  I_Search_Grid* f_grid = nullptr;
};

}  // namespace zyl
