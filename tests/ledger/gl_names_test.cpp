// GL messages through the catalogue, the name pairs and the cash-flow names.

#include <gtest/gtest.h>

#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/messages.h"
#include "ledger/gl_names.h"
#include "ledger/gl_system.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Exercises the ledger's texts by two roads. The first test starts the module, reads messages by
// number in both languages and then releases what the start registered; the second looks up names
// by stored code without starting the module.
TEST(GL_Names, MessagesAreFiledUnderTheirNumberWhenTheModuleStarts) {
  ASSERT_EQ(Start_GL_Module(), 0);
  EXPECT_EQ(Get_Message_LText(GL_MSG_WIDTH_ABOVE_20), "Max. Voucher No. Length Must Be Less Than 20 Character");
  EXPECT_EQ(Get_Message_AText(GL_MSG_DETAIL_FATHER),
            "غير مسموح أن يكون الحسـاب الأب تفصيلى ... من فضلك تحرى الدقة فى الإدخــال");
  // Number 20 names two texts; the budgetary one is filed.
  EXPECT_EQ(Get_Message_LText(20), "This Is not a Budgetary Account ............. Budget Definition Not Allowed");
  EXPECT_EQ(GL_Message_Text(T_Language::LATIN, 56), "JV is not balanced");
  EXPECT_EQ(GL_Message_Text(T_Language::ARABIC, 56), "القيد غير موزون");
  // Asking for 26 in Latin gives an empty string, so a caller gets no text rather than a failure.
  EXPECT_EQ(GL_Message_Text(T_Language::LATIN, 26), "");
  // The module's dictionaries are registered.
  EXPECT_NE(get_registered_dicts().Get_By_Id("ACC"), nullptr);
  Stop_GL_Module();
  Free_Kept_Data_Modules();
  Free_Module_Registries();
  Free_Registered_Dicts();
}

TEST(GL_Names, NamePairsAndCashFlowTexts) {
  struct Case {
    const char* id;
    const char* type_latin;
    const char* result_latin;
  };
  // Blanks around an id are ignored, so " 1 " reads as "1". An empty id gives the same names as
  // "1", and for the type "2" is DETAIL as well.
  for (const Case& c : {Case{"0", "SUMMARY", "OPERATIONS"}, Case{" 1 ", "DETAIL", "Financial Statement"},
                        Case{"2", "DETAIL", "Profit & Loses"}, Case{"", "DETAIL", "Financial Statement"}}) {
    C_GL_AC_Type type;
    type.Id(c.id);
    C_GL_AC_Result result;
    result.Id(c.id);
    EXPECT_EQ(type.Get_Name(1), c.type_latin) << c.id;
    EXPECT_EQ(result.Get_Name(1), c.result_latin) << c.id;
  }
  C_GL_AC_Type summary;
  summary.Id(" 0 ");
  EXPECT_EQ(summary.Id(), "0");
  EXPECT_EQ(summary.Get_Name(0), "إجمالى");

  EXPECT_EQ(Get_Cash_Flow_Text(1, " 4"), "Cash A/C");
  EXPECT_EQ(Get_Cash_Flow_Text(0, "5"), "أ/خ عــام مرحـل");
  EXPECT_EQ(Get_Cash_Flow_Text(1, "-1"), "");
  // Each item text begins with a blank, and the comparison includes it.
  EXPECT_EQ(GL_BS_Type_Items("1")[1].LText, std::string(" Fixed Liabilities"));
  EXPECT_EQ(GL_BS_Type_Items("0")[2].LText, std::string(" Current Assets"));
}

}  // namespace
}  // namespace zyl
