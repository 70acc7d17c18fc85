/*
 * Collects conditions on a grid's visible columns in a modal dialog and renders them as shown
 * lines and as one SQL condition with bound values. Each condition stores indexes into the column
 * copy and the operator table, so both must keep their order while conditions exist. Adding a
 * condition sets a flag that blocks the next one until AND or OR is chosen, and that choice is
 * stored with the later condition. The shown lines are rebuilt from the stored conditions after a
 * change of conditions or language.
 */
#include "forms/column_filter.h"

#include <algorithm>
#include <functional>

#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

std::string Column_Caption(const T_Search_Column& c, T_Language language) {
  const std::string& caption = language == T_Language::ARABIC ? c.ACaption : c.LCaption;
  return !caption.empty() ? caption : c.Id;
}

}  // namespace

const std::vector<T_Col_Filter_Op>& Col_Filter_Operators() {
  // The position in this table is what a condition stores in Op and what the OPERATOR combo shows,
  // so both follow this order. Condition_SQL also compares with the exact text "Like".
  static const std::vector<T_Col_Filter_Op> ops{{"=", "يساوي"},          {"<>", "لا يساوي"},
                                                {">", "أكبر من"},        {">=", "أكبر من أو يساوي"},
                                                {"<", "أصغر من"},        {"<=", "أصغر من أو يساوي"},
                                                {"Like", "يحتوي على"}};
  return ops;
}

TQ_Extra_Col_Filter::TQ_Extra_Col_Filter(platform::Component* owner, const std::vector<T_Search_Column>& columns,
                                         T_Language language)
    : platform::Form(owner), f_lang(language) {
  // COLUMN's item index is an index into this filtered copy, not into the grid's columns: with A,
  // a hidden B and C, choosing C gives 1.
  for (const T_Search_Column& c : columns)
    if (!c.Hidden) f_columns.push_back(c);
  set_name("TQ_EXTRA_COL_FILTER");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_client_size(520, 330);
  COLUMN = new platform::ComboBox(this);
  COLUMN->set_name("COLUMN");
  OPERATOR = new platform::ComboBox(this);
  OPERATOR->set_name("OPERATOR");
  VALUE = new platform::Edit(this);
  VALUE->set_name("VALUE");
  CONDITIONS = new platform::ListBox(this);
  CONDITIONS->set_name("CONDITIONS");
  auto button = [this](const char* name, std::function<void()> run, int result = platform::mrNone) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_modal_result(result);
    if (run) b->on_click = [run](platform::Component&) { run(); };
    return b;
  };
  AND_BTN = button("AND_BTN", [this] { Join("AND"); });
  OR_BTN = button("OR_BTN", [this] { Join("OR"); });
  ADD_BTN = button("ADD_BTN", [this] { Add_Condition(); });
  CLEAR_BTN = button("CLEAR_BTN", [this] { Clear_Conditions(); });
  OK_BTN = button("OK_BTN", nullptr, platform::mrOk);
  OK_BTN->set_default(true);
  CANCEL_BTN = button("CANCEL_BTN", nullptr, platform::mrCancel);
  CANCEL_BTN->set_cancel(true);
  for (platform::Control* c : std::initializer_list<platform::Control*>{COLUMN, OPERATOR, VALUE, CONDITIONS, AND_BTN,
                                                                        OR_BTN, ADD_BTN, CLEAR_BTN, OK_BTN, CANCEL_BTN})
    c->set_parent(this);
  // Comes last because it fills, captions and places the controls created above.
  Language(language);
}

TQ_Extra_Col_Filter::~TQ_Extra_Col_Filter() = default;

void TQ_Extra_Col_Filter::Language(T_Language language) {
  f_lang = language;
  const bool arabic = language == T_Language::ARABIC;
  set_caption(arabic ? "ترشيح بالأعمدة" : "Column Filter");
  // Both choices are read before the lists are replaced and are put back by index, which still
  // fits because the item order does not depend on the language. On the first call nothing is
  // chosen, so the first column and "=" are taken.
  const int column = COLUMN->item_index();
  const int op = OPERATOR->item_index();
  std::vector<std::string> names;
  for (const T_Search_Column& c : f_columns) names.push_back(Column_Caption(c, language));
  COLUMN->set_items(names);
  COLUMN->set_item_index(column >= 0 ? column : (names.empty() ? -1 : 0));
  std::vector<std::string> ops;
  for (const T_Col_Filter_Op& o : Col_Filter_Operators()) ops.push_back(std::string(arabic ? o.AText : o.Sql));
  OPERATOR->set_items(ops);
  OPERATOR->set_item_index(op >= 0 ? op : 0);
  AND_BTN->set_text(arabic ? "و" : "AND");
  OR_BTN->set_text(arabic ? "أو" : "OR");
  ADD_BTN->set_text(arabic ? "إضافة" : "Add");
  CLEAR_BTN->set_text(arabic ? "مسح" : "Clear");
  OK_BTN->set_text(arabic ? "موافق" : "OK");
  CANCEL_BTN->set_text(arabic ? "إلغاء" : "Cancel");
  set_bidi_mode(arabic ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Layout();
  Refresh_Texts();
}

void TQ_Extra_Col_Filter::Layout() {
  const bool rtl = f_lang == T_Language::ARABIC;
  const int w = client_width();
  // Positions are given for left to right and mirrored for Arabic: in a width of 520, COLUMN at x
  // 10 and 190 wide moves to 520 - 10 - 190 = 320.
  auto at = [&](platform::Control* c, int x, int y, int width, int height) {
    c->set_bounds(rtl ? w - x - width : x, y, width, height);
  };
  at(COLUMN, 10, 10, 190, 24);
  at(OPERATOR, 210, 10, 130, 24);
  at(VALUE, 350, 10, 160, 24);
  at(AND_BTN, 10, 44, 70, 26);
  at(OR_BTN, 90, 44, 70, 26);
  at(ADD_BTN, 350, 44, 75, 26);
  at(CLEAR_BTN, 435, 44, 75, 26);
  at(CONDITIONS, 10, 80, w - 20, 200);
  at(OK_BTN, w - 180, 292, 80, 28);
  at(CANCEL_BTN, w - 90, 292, 80, 28);
}

void TQ_Extra_Col_Filter::Refresh_Texts() { CONDITIONS->set_items(Condition_Texts(f_lang)); }

T_Result TQ_Extra_Col_Filter::Add_Condition() {
  // Tested before the column, so a missing joiner is reported first and the stored conditions stay
  // as they were.
  if (f_joiner_owed) return COL_FILTER_JOINER_OWED;
  const int column = COLUMN->item_index();
  if (column < 0 || column >= static_cast<int>(f_columns.size())) return COL_FILTER_NO_COLUMN;
  const int op = std::max(0, OPERATOR->item_index());
  // The value is taken as typed, blanks and empty text included. A later condition has a joiner by
  // now, since Join is what lifted the owed flag.
  f_conds.push_back({column, op, VALUE->text(), f_conds.empty() ? std::string() : f_next_joiner});
  f_joiner_owed = true;
  f_next_joiner.clear();
  Refresh_Texts();
  return 0;
}

void TQ_Extra_Col_Filter::Join(std::string_view joiner) {
  if (f_conds.empty()) return;
  // Until the next condition is added, the last choice wins: AND followed by OR stores "OR". Any
  // text other than OR counts as AND.
  f_next_joiner = Upper_Text(joiner) == "OR" ? "OR" : "AND";
  f_joiner_owed = false;
}

void TQ_Extra_Col_Filter::Clear_Conditions() {
  f_conds.clear();
  f_joiner_owed = false;
  f_next_joiner.clear();
  Refresh_Texts();
}

std::vector<std::string> TQ_Extra_Col_Filter::Condition_Texts(T_Language language) const {
  const bool arabic = language == T_Language::ARABIC;
  std::vector<std::string> lines;
  for (const T_Col_Filter_Cond& c : f_conds) {
    const T_Col_Filter_Op& op = Col_Filter_Operators()[static_cast<std::size_t>(c.Op)];
    std::string joiner = c.Joiner;
    // Joiners are stored as the SQL words and translated for display only, so changing the
    // language leaves the SQL as it was.
    if (arabic && !joiner.empty()) joiner = joiner == "OR" ? "أو" : "و";
    lines.push_back((joiner.empty() ? "" : joiner + " ") + "(  " +
                    Column_Caption(f_columns[static_cast<std::size_t>(c.Column)], language) + "  " +
                    std::string(arabic ? op.AText : op.Sql) + "  " + c.Value + " ) ");
  }
  return lines;
}

// Conditions are joined flat in the order they were added, so SQL's precedence applies: a OR b AND
// c means a OR (b AND c).
std::string TQ_Extra_Col_Filter::Condition_SQL(T_Language language, bool oracle, T_Bound_Values& bound) const {
  std::string sql;
  for (const T_Col_Filter_Cond& c : f_conds) {
    const T_Search_Column& column = f_columns[static_cast<std::size_t>(c.Column)];
    const T_Col_Filter_Op& op = Col_Filter_Operators()[static_cast<std::size_t>(c.Op)];
    std::string cond;
    if (op.Sql == "Like") {
      cond = Search_Condition(column, language, c.Value, oracle, bound);
    } else {
      const std::string name = Upper_Text(language == T_Language::ARABIC ? column.AFld_Name : column.LFld_Name);
      const std::string letter = column.Letter.empty() ? std::string("A") : Upper_Text(column.Letter);
      // The value is bound inside this test, so a condition dropped for its name leaves no unused
      // entry in bound.
      if (Plain_Sql_Name(name) && Plain_Sql_Name(letter))
        cond = "(" + letter + "." + name + " " + std::string(op.Sql) + " " +
               Bind_Slot(bound, platform::Value(c.Value)) + ")";
    }
    // A condition that cannot be written (an empty "Like", a column without a usable name) drops out
    // with its joiner.
    if (cond.empty()) continue;
    // The joiner is skipped while sql is empty, so if the first condition drops out, the second
    // does not start the text with its "OR".
    sql += (sql.empty() ? "" : " " + (c.Joiner.empty() ? std::string("AND") : c.Joiner) + " ") + cond;
  }
  // The outer parentheses keep an OR in here from regrouping with a condition the caller puts
  // beside it.
  return sql.empty() ? sql : "(" + sql + ")";
}

}  // namespace zyl
