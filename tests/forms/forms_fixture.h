/*
 * Builds a two-page voucher form from one static declaration and runs tests on it against the
 * process-wide Application, system parameters and message dialog. Test_DE_Form turns the
 * declaration into controls under a toolbar. FormsTest installs its modal host before each test,
 * then deletes the forms still open and detaches the host. Noticed_Test adds a recording dialog, a
 * basic session and a temporary data folder. Since the state is global, whatever a SetUp installs
 * must be undone in the matching TearDown; derived fixtures call the base SetUp first and the base
 * TearDown last.
 */
#pragma once

// A designed data-entry test form and the fixture that gives every forms test a scripted modal host
// and a clean registry.

#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/pre_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"

namespace zyl::test {

// The journal-voucher header as a declaration: a band of two columns and two pages.
inline const T_Form_Decl& Jvr_Decl() {
  // Built on the first call and shared by reference from then on, so it must stay constant.
  // Controls without a Page belong to the band: TRANS_NO sets only Col 1, TRANS_DATE only Row 1
  // and POSTED both. The others name a page by its Id, so renaming a page means changing its
  // controls too. Designated initializers must follow the members' declaration order.
  static const T_Form_Decl decl{.Id = "JVR_FORM",
                                .ACaption = "قيد يومية",
                                .LCaption = "Journal voucher",
                                .Width = 560,
                                .Columns = 2,
                                .Pages = {{.Id = "MAIN_PAGE", .ACaption = "البيانات", .LCaption = "Details"},
                                          {.Id = "NOTES_PAGE", .ACaption = "ملاحظات", .LCaption = "Notes"}},
                                .Ctrls = {
                                    {.Id = "JVR_TYPE",
                                     .Kind = T_Decl_Kind::dkCode,
                                     .Dict_Fld = "JVR_TYPE",
                                     .ACaption = "النوع",
                                     .LCaption = "Type"},
                                    {.Id = "TRANS_NO",
                                     .Kind = T_Decl_Kind::dkCode,
                                     .Dict_Fld = "TRANS_NO",
                                     .ACaption = "رقم القيد",
                                     .LCaption = "Voucher no.",
                                     .Col = 1},
                                    {.Id = "TRANS_DATE",
                                     .Kind = T_Decl_Kind::dkDate,
                                     .Dict_Fld = "TRANS_DATE",
                                     .ACaption = "التاريخ",
                                     .LCaption = "Date",
                                     .Row = 1},
                                    {.Id = "POSTED",
                                     .Kind = T_Decl_Kind::dkCheck,
                                     .Dict_Fld = "POSTED",
                                     .ACaption = "مرحل",
                                     .LCaption = "Posted",
                                     .Row = 1,
                                     .Col = 1,
                                     .Caption_Width = 0},
                                    {.Id = "ANAME",
                                     .Dict_Fld = "ANAME",
                                     .ACaption = "البيان",
                                     .LCaption = "Description",
                                     .Span = 2,
                                     .Page = "MAIN_PAGE"},
                                    {.Id = "DOC_AMOUNT",
                                     .Kind = T_Decl_Kind::dkNum,
                                     .Dict_Fld = "DOC_AMOUNT",
                                     .ACaption = "القيمة",
                                     .LCaption = "Amount",
                                     .Row = 1,
                                     .Page = "MAIN_PAGE"},
                                    {.Id = "NOTES",
                                     .Kind = T_Decl_Kind::dkMemo,
                                     .ACaption = "ملاحظات",
                                     .LCaption = "Notes",
                                     .Span = 2,
                                     .Rows = 3,
                                     .Page = "NOTES_PAGE"},
                                }};
  return decl;
}

class Test_DE_Form : public o_preForm {
 public:
  explicit Test_DE_Form(platform::Component* owner, const T_Form_Decl& decl = Jvr_Decl())
      : o_preForm(owner, T_Access_Type::READ_WRITE_ACCESS) {
    prop = new O_DEFrmProp(this);
    // Taken from the declaration, so a test that passes its own gets a form with that id.
    prop->Id(decl.Id);
    Set_ToolBar(new O_DEForm_ToolBar(this));
    // The toolbar's height is passed as the offset that keeps the declared controls clear of it.
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  }
  O_DEFrmProp* prop;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application holds a pointer to this fixture's member, so TearDown has to clear it before
    // the fixture is destroyed.
    platform::Application::instance().set_modal_host(&host);
    Main_Sys_Params().Read_Only(LOGIC_FALSE);
  }
  void TearDown() override {
    // Forms left by a test are freed before the next one starts.
    auto forms = platform::Application::instance().forms();
    // Last to first, so a form created later, and perhaps owned by an earlier one, goes before its
    // owner.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    // The main form may be among those just deleted; clearing it leaves no dangling pointer for
    // the next test.
    platform::Application::instance().set_main_form(nullptr);
    platform::Application::instance().set_modal_host(nullptr);
    // Reset here as well, because a test may have switched the shared parameter on.
    Main_Sys_Params().Read_Only(LOGIC_FALSE);
  }
  platform::ScriptedModalHost host;
};

// Records the notices the forms show, as the program's dialog would show them.
class Noticed_Test : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The callback captures this fixture and answers LOGIC_TRUE to each notice, so no test waits
    // for a user.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind kind) {
      notices.push_back(text);
      notice_kinds.push_back(kind);
      return LOGIC_TRUE;
    });
    Open_Basic_Session(Current_Session_Id());
    // A fresh id per test keeps files written by one test out of another's folder.
    data_folder = std::filesystem::temp_directory_path() / ("zyl-forms-data-" + New_Unique_Id());
    std::filesystem::create_directories(data_folder);
    set_session_path(Current_Session_Id(), data_folder.string() + "/");
  }
  void TearDown() override {
    Close_Basic_Session(Current_Session_Id());
    std::error_code ec;
    // With an error code the removal does not throw on a file system error; a folder that cannot
    // be deleted is left behind without failing the test.
    std::filesystem::remove_all(data_folder, ec);
    // Removed before the base deletes the forms, so notices raised during their destruction are
    // not recorded.
    Set_Message_Dialog({});
    FormsTest::TearDown();
  }
  // Filled together with notice_kinds, so the same index in both describes one notice.
  std::vector<std::string> notices;
  std::vector<T_Msg_Dlg_Kind> notice_kinds;  // beside each notice, the dialog's kind (its icon)
  std::filesystem::path data_folder;  // the session's data location
};

}  // namespace zyl::test
