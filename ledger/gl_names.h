#pragma once

// What the ledger's services and forms share below the level of a form: the GL message list, the
// bilingual names of account types and results, the cash-flow class names and the display lists of
// the account attributes.
//
// GL messages are numbered 1 to 91 and shown by their positive number; the GL module's data module
// files them in the message catalogue under that number (offset 0), so the catalogue's look-ups and
// the error display find them like any other code. Number 20 names two texts; a look-up of 20 gives
// the budgetary-account text, the first of the two, which is the one the budget rules raise (the
// level-width check of the format form reports through the catalogue's own code).

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/modules.h"
#include "foundation/enums.h"

namespace zyl {

// GL message numbers the ledger's services answer with.
inline constexpr T_Result GL_MSG_PREFIX_TOO_LONG = 2;
inline constexpr T_Result GL_MSG_NO_RESULT_ON_SAVE = 3;
inline constexpr T_Result GL_MSG_EMPTY_ACCOUNT = 4;
inline constexpr T_Result GL_MSG_ANALYTICAL_NOT_IN_SET = 10;
inline constexpr T_Result GL_MSG_WIDTH_ABOVE_20 = 12;
inline constexpr T_Result GL_MSG_GL_AC_REQUIRED = 16;
inline constexpr T_Result GL_MSG_CC_REQUIRED = 17;
inline constexpr T_Result GL_MSG_NOT_BUDGETARY = 20;
inline constexpr T_Result GL_MSG_DETAIL_FATHER = 37;
inline constexpr T_Result GL_MSG_RESULT_MISSING = 54;
inline constexpr T_Result GL_MSG_JV_NOT_BALANCED = 56;
inline constexpr T_Result GL_MSG_ACC_NOT_ANALYTICAL_ACC = 66;
inline constexpr T_Result GL_MSG_ANALYTICAL_EMPTY = 67;
inline constexpr T_Result GL_MSG_NOT_BALANCE_SHEET_DETAIL = 89;
inline constexpr T_Result GL_MSG_NOT_RESULT_DETAIL = 90;

// Framework catalogue codes the ledger's rules answer with.
inline constexpr T_Result VALUE_NOT_ABOVE_ZERO = -1215;  // "Value must be more than Zero"
inline constexpr T_Result START_NUMBER_TOO_WIDE = -1211;
inline constexpr T_Result SUMMARY_CODE_NOT_EXIST = -1172;
inline constexpr T_Result CODE_HAS_TRANSACTIONS = -1120;

// The GL message list, in its order (both rows of number 20 included).
const std::vector<T_String_Def>& GL_Message_List();
// The text of a GL message in the language (Latin for every language but Arabic); empty when the
// list has no such number.
std::string GL_Message_Text(T_Language language, T_Result number);

// --- name pairs

// An id with an Arabic and a Latin name; the id is stored trimmed.
class C_ID_Name {
 public:
  virtual ~C_ID_Name() = default;
  const std::string& Id() const { return f_id; }
  virtual void Id(std::string_view id);
  std::string AName;
  std::string LName;
  // The Latin name for a non-zero flag, else the Arabic one.
  const std::string& Get_Name(int latin_flag) const { return latin_flag != 0 ? LName : AName; }

 private:
  std::string f_id;
};

// "0" is a summary account; any other id a detail account.
class C_GL_AC_Type : public C_ID_Name {
 public:
  void Id(std::string_view id) override;
  using C_ID_Name::Id;
};

// "2" profit and loss, "0" operations and trading, any other id the financial statement.
class C_GL_AC_Result : public C_ID_Name {
 public:
  void Id(std::string_view id) override;
  using C_ID_Name::Id;
};

// The name of a cash-flow class (CASH_FLOW "0" to "5", trimmed); empty for any other value. Latin for
// a non-zero flag.
std::string Get_Cash_Flow_Text(int latin_flag, std::string_view cash_flow);

// --- display lists of the account attributes (item texts Arabic / Latin and the stored value)

struct T_GL_List_Item {
  const char* AText;
  const char* LText;
  const char* Value;
};
const std::vector<T_GL_List_Item>& GL_AC_Group_Items();        // AC_GRP
const std::vector<T_GL_List_Item>& GL_AC_Result_Items();       // AC_RSLT
const std::vector<T_GL_List_Item>& GL_Cash_Flow_Items();       // CASH_FLOW
// B_S_AC_TYPE: item 0 "none", items 1 and 2 relabelled by the account group ("0" assets,
// "1" liabilities; other groups keep the assets texts, as the control is disabled for them).
std::vector<T_GL_List_Item> GL_BS_Type_Items(std::string_view group);

}  // namespace zyl
