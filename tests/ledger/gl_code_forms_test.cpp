// The other codes on screen: cost centres, analytical numbers, currencies and document types, each
// saving through its class; the delivered one-level formats make every new code a detail code.

#include "gl_form_fixture.h"
#include "forms/record_images.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_names.h"
#include "ledger/jv_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

using GL_Code_Forms_Test = GL_Form_Test;

TEST_P(GL_Code_Forms_Test, ANewCostCentreIsADetailCodeWithoutConsolidatedCode) {
  auto* f = Open<TB_GL_CC>("CC_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "CC_ID", "C10");
  EXPECT_EQ(Value(f, "DETAILED"), "1");
  EXPECT_FALSE(Editable(f, "DETAILED"));
  EXPECT_TRUE(Editable(f, "HELD"));
  // No consolidation company: the consolidated code is never offered.
  EXPECT_FALSE(Editable(f, "CNSLD_ID"));
  Type(f, "LSHORT", "Head office");
  Tick(f, "HELD");
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "C10", "DETAILED"), "1");
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "C10", "HELD"), "1");
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "C10", "LSHORT"), "Head office");
}

TEST_P(GL_Code_Forms_Test, AnAnalyticalNumberIsBoundOnlyToALinkedDetailAccount) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  ASSERT_EQ(Save_Code<TC_GL_AC>("1-02", {{"DETAILED", "1"}, {"LNK2WHL_NO", "1"}, {"LSHORT", "Debtors"}}), 0);
  auto* f = Open<TB_GL_ID>("ID_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "ID_ID", "N1");
  EXPECT_TRUE(Editable(f, "GL_AC_ID"));
  // An account without "Has Analytical No." is refused; a linked detail account is taken.
  Type(f, "GL_AC_ID", "1-01-000-0000");
  EXPECT_FALSE(shown.empty());
  shown.clear();
  Type(f, "GL_AC_ID", "1-02-000-0000");
  EXPECT_TRUE(shown.empty()) << shown.front();
  Type(f, "LSHORT", "Customer 1");
  Save(f);
  EXPECT_EQ(Column("WHEEL_NO_TBL", "ID_ID", "N1", "GL_AC_ID"), "1-02-000-0000");
  // With the parameter that binds analytical numbers, a detail number needs its account.
  Set_Param("GL_WHL_LNK2GL", "1");
  Type(f, "ID_ID", "N2");
  Type(f, "LSHORT", "Customer 2");
  shown.clear();
  Save(f);
  EXPECT_TRUE(Last_Shown(GL_MSG_GL_AC_REQUIRED)) << (shown.empty() ? "nothing shown" : shown.back());
  EXPECT_EQ(Column("WHEEL_NO_TBL", "ID_ID", "N2", "ID_ID"), "<none>");
}

TEST_P(GL_Code_Forms_Test, ADocumentTypeUsedOnALineIsNotDeleted) {
  ASSERT_EQ(Save_Code<TC_GL_Doc>("INV", {{"LSHORT", "Invoice"}}), 0);
  ASSERT_EQ(Save_Code<TC_GL_Doc>("RCP", {{"LSHORT", "Receipt"}}), 0);
  ASSERT_EQ(Add("JVR_HEADER_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000009"}}), 0);
  ASSERT_EQ(Add("TRANSACTION_TBL", {{"JVR_TYPE", "01"}, {"TRANS_NO", "000009"}, {"COUNTER", "1"},
                                     {"GL_AC_ID", "1-01-000-0000"}, {"DOC_TYPE", "INV"}}),
            0);
  auto* f = Open<TB_GL_DOC>("DOC_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "DOC_TYPE", "INV");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  f->Do_Delete();
  EXPECT_TRUE(Last_Shown(CODE_HAS_TRANSACTIONS)) << (shown.empty() ? "nothing shown" : shown.back());
  EXPECT_EQ(Column("DOC_TBL", "DOC_TYPE", "INV", "DOC_TYPE"), "INV");
  Type(f, "DOC_TYPE", "RCP");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  f->Do_Delete();
  EXPECT_EQ(Column("DOC_TBL", "DOC_TYPE", "RCP", "DOC_TYPE"), "<none>");
}

// A code deleted with the toolbar's Delete takes its attached files and its access list with it: a
// code given the same id later starts without them.
TEST_P(GL_Code_Forms_Test, ADeletedCodeTakesItsFilesAndAccessListWithIt) {
  auto* f = Open<TB_GL_CC>("CC_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "CC_ID", "C10");
  Type(f, "LSHORT", "Head office");
  Save(f);
  ASSERT_EQ(Column("CC_TABLE", "CC_ID", "C10", "CC_ID"), "C10");
  const std::string dict = f->Key()->Dict_ID();
  ASSERT_FALSE(dict.empty());
  const std::string comp = get_session_comp_id(session_id());
  ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
  T_Record_Image deed;
  deed.Type = "PDF";
  deed.LName = "deed.pdf";
  deed.Bytes = "%PDF-1.4";
  // Kept for this code and for another one, which stays.
  for (const char* code : {"C10", "C11"}) {
    ASSERT_EQ(Write_Record_Images(session_id(), "GL", dict, code, {deed}), 0);
    ASSERT_EQ(Add("S_USER_ACCESS_TBL", {{"COMP_ID", comp}, {"USER_ID", "U1"}, {"DICT_ID", dict}, {"ID_CODE", code}}),
              0);
  }
  const auto images = [&](const char* code) {
    std::vector<T_Record_Image> rows;
    EXPECT_EQ(Read_Record_Images(session_id(), dict, code, rows), 0);
    return rows.size();
  };
  const auto access = [&](const char* code) {
    return Count("S_USER_ACCESS_TBL", "A.DICT_ID = \"" + dict + "\" AND A.ID_CODE = \"" + code + "\"");
  };
  ASSERT_EQ(images("C10"), 1U);

  Type(f, "CC_ID", "C10");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DELETE"));
  EXPECT_EQ(Column("CC_TABLE", "CC_ID", "C10", "CC_ID"), "<none>") << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(images("C10"), 0U);
  EXPECT_EQ(access("C10"), 0);
  EXPECT_EQ(images("C11"), 1U);
  EXPECT_EQ(access("C11"), 1);
}

TEST_P(GL_Code_Forms_Test, ACurrencyIsSavedWithItsRate) {
  auto* f = Open<TB_GL_CURR>("CURR_FORM");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Ctrl("SAL_RATE")->visible());
  Type(f, "CURR_ID", "USD");
  Type(f, "LSHORT", "Dollar");
  Type(f, "PUR_RATE", "3.75");
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Text2Num(Column("CURR_TBL", "CURR_ID", "USD", "PUR_RATE")), 3.75L);
}

// An analytical number is named by its full names (its dictionary's name fields). Typed on its form
// with its name only, it is stored with that name as its full name too; one stored before with short
// names only is still named by them. The voucher names each beside its line, in either language.
TEST_P(GL_Code_Forms_Test, AnAnalyticalNumbersNameTypedOnItsFormNamesItOnTheVoucher) {
  Add_Account("1-00-000-0000", "0", "0");
  ASSERT_EQ(Save_Code<TC_GL_AC>("1-02", {{"DETAILED", "1"}, {"LNK2WHL_NO", "1"}, {"LSHORT", "Debtors"}}), 0);
  auto* f = Open<TB_GL_ID>("ID_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "ID_ID", "N1");
  Type(f, "GL_AC_ID", "1-02-000-0000");
  Type(f, "ASHORT", "عميل واحد");
  Type(f, "LSHORT", "Customer one");
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column("WHEEL_NO_TBL", "ID_ID", "N1", "LNAME"), "Customer one");
  EXPECT_EQ(Column("WHEEL_NO_TBL", "ID_ID", "N1", "ANAME"), "عميل واحد");
  // As the form stored a number before: its short names only.
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "N2"}, {"ASHORT", "عميل اثنان"}, {"LSHORT", "Customer two"},
                                 {"DETAILED", "1"}, {"GL_AC_ID", "1-02-000-0000"}}),
            0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "english" : "arabic");
    auto* jv = new TJVR_FORM(&platform::Application::instance());
    jv->text_buffer("JVR_TYPE;01");
    jv->session_id(session_id());
    jv->Complete_Creation();
    jv->set_full_permission();
    jv->Language(language);
    jv->Activate_Form();
    jv->show();
    platform::Application::instance().process_messages();
    shown.clear();
    ASSERT_TRUE(Type_Cell(*jv, jv->Grid(), "AC_COL", 1, "1-02-000-0000")) << (shown.empty() ? "" : shown.back());
    ASSERT_TRUE(Type_Cell(*jv, jv->Grid(), "ID_COL", 1, "N1")) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(Trim_Text(jv->Ctrl("ID_CTRL_NAME")->AsText()), latin ? "Customer one" : "عميل واحد");
    ASSERT_TRUE(Type_Cell(*jv, jv->Grid(), "AC_COL", 2, "1-02-000-0000")) << (shown.empty() ? "" : shown.back());
    ASSERT_TRUE(Type_Cell(*jv, jv->Grid(), "ID_COL", 2, "N2")) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(Trim_Text(jv->Ctrl("ID_CTRL_NAME")->AsText()), latin ? "Customer two" : "عميل اثنان");
    jv->DataChanged(LOGIC_FALSE);
    delete jv;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Code_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
