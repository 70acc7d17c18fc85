#pragma once

// The GL parameters and the GL transactions view.
//
// TC_GL_Params: about forty settings of the ledger (closing and currency-difference voucher types and
// accounts, whether cost centres and projects may be left empty, multi-currency, decimals, analysis
// rules, statement captions), each a row of S_PARAM_TBL whose PARAM_ID is the property's field name.
// Loading merges three layers, the machine's rows over the user's over the company's ("NO"), and a
// value of "0" or blank never overrides: the next layer is tried, and the property keeps its initial
// value when no layer has one. Every parameter is then published as a session text parameter.
//
// GL_TRANS_VIEW_TBL: every GL line joined with its header (inner join: a line whose header is gone is
// in no figure), with the header's VOID and POSTED, whatever the line's own copies say, plus the other
// modules' lines still waiting for posting. The view is a schema object: it is dropped and made
// outside any transaction (a schema statement would commit a running one on a server), with the
// physical names resolved for the company and no value in the text.

#include <memory>
#include <string>
#include <string_view>

#include "dictionary/master_class.h"
#include "foundation/enums.h"

namespace zyl {

class TC_GL_Params : public TMaster_Class {
 public:
  using TMaster_Class::TMaster_Class;

  // "1" when every layer could be read (the initial values stay otherwise).
  T_Logic Load_Params();

  // The property's value; the empty text for an unknown name.
  std::string Text(std::string_view name) const;
  // "1" when the logic parameter is "1" (an unknown or empty one counts as "0").
  bool Flag(std::string_view name) const;
  long long Number(std::string_view name) const;
  // Sets a property in memory (tests, the form before it saves).
  void Set(std::string_view name, std::string_view value);

  const std::string& Loaded_Session() const { return f_loaded_session; }
  // 0, or the code of the last load's failure (the parameters then hold their defaults).
  T_Result Load_Result() const { return f_load_result; }

 protected:
  void Design() override;

 private:
  const O_Abs_Property* Param_Prop(std::string_view name) const;

  std::string f_loaded_session;
  T_Result f_load_result = 0;
};

// The process-wide parameters: created on first use and loaded again only when a different session
// asks; Forget_GL_Params frees them (the end of the program, a change of data location, tests).
TC_GL_Params& Get_GL_Params(std::string_view session_id);
void Forget_GL_Params();

// Drops the view (0 when the session has no connection for it). Outside a transaction.
T_Result Check_GL_Trans_View(std::string_view session_id);
// Creates the view on the GL data connection. Outside a transaction.
T_Result Create_GL_Trans_View(std::string_view session_id);
// The view's statement, given the physical names of the three tables and of the chart, and the
// distribution fields of the module ("DA_" + dictionary), one view column each.
std::string GL_Trans_View_Text(std::string_view view, std::string_view lines, std::string_view headers,
                               std::string_view module_lines, std::string_view accounts,
                               const T_Strings& distr_fields = {});
// The view's two parts, each a SELECT of the view's columns: the voucher lines through their headers
// ("TRANS" and "HEAD" inside), and the other modules' lines still waiting. A statement that joins the
// lines to further tables reads the parts as its own (a joined view is copied whole by some engines).
// With `headers_first` the voucher part names the headers first in a CROSS JOIN, which SQLite keeps as
// the order of its loops (a server takes it as an inner join): a reading over every line then walks the
// headers and each one's lines by their key in stored order, rather than the lines by an index and each
// line's row and header by a search of its own. A waiting document counts whole or not at all: while a
// line of it names an account missing from the chart (`accounts`), none of its lines is in the part.
struct T_GL_Trans_Parts {
  std::string Vouchers, Waiting;
};
T_GL_Trans_Parts GL_Trans_View_Parts(std::string_view lines, std::string_view headers, std::string_view module_lines,
                                     std::string_view accounts, const T_Strings& distr_fields = {},
                                     bool headers_first = false);
// Whether a reading whose conditions are these texts can read the voucher lines alone: the lines carry
// their header's posted, void and consolidated flags (kept equal by the location's triggers), so only
// a condition naming a column the view takes from the header alone (its reference, recurring code,
// author and times, module; or the header itself, HEAD) needs the lines read through their headers.
bool GL_Lines_Answer_Alone(const T_Strings& conditions);
// The module's distribution fields the view has a column for.
T_Strings GL_Trans_View_Distr_Fields(std::string_view session_id);

}  // namespace zyl
