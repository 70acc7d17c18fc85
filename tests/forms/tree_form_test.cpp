// The tree form of a chart: from the account definition form the user opens the code tree with the
// account form's controls beside it; choosing a node shows its record there; deleting a code with
// children is refused with -1120; a delete the definition form does not carry out keeps the node,
// and one it carries out removes it and selects its previous sibling.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../controls/code_chart.h"
#include "../controls/test_output.h"
#include "controls/id_tree.h"
#include "data_form_fixture.h"
#include "forms/form_registry.h"
#include "forms/tree_search.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::kChartDict;

// The function-local static is built on the first call and then shared by reference, so each
// Acc_Form takes its Id and its layout from the same declaration. The designated initializers must
// stay in the member order of T_Form_Decl, as C++ requires.
const T_Form_Decl& Acc_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_ACC_FORM",
                                .ACaption = "الحسابات",
                                .LCaption = "Accounts",
                                .Width = 420,
                                .Columns = 1,
                                .Ctrls = {{.Id = "ACC_ID",
                                           .Kind = T_Decl_Kind::dkCode,
                                           .Dict_Fld = kChartDict,
                                           .ACaption = "الحساب",
                                           .LCaption = "Account"},
                                          {.Id = "LNAME", .Dict_Fld = "LNAME", .ACaption = "الاسم", .LCaption = "Name", .Row = 1}}};
  return decl;
}

// The account definition form of the chart.
class Acc_Form : public O_DEForm {
 public:
  Acc_Form(platform::Component* owner, std::string_view sid) : O_DEForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    auto* prop = new O_DEFrmProp(this);
    prop->Id(Acc_Decl().Id);
    prop->Default_Events = true;
    // The loop below looks its controls up by id, so they have to be built first. The layout's
    // Client_Height then sizes the form to fit them.
    const T_Form_Layout layout = Build_Form_Decl(*this, Acc_Decl(), O_Custom_Bar::kHeight);
    set_client_size(420, layout.Client_Height);
    Master_Table_Info(&testing::Chart_Table());
    Dict_ID(kChartDict);
    // The first pair fixes the element type, which lets the second be a bare brace list. Both ids
    // must match Acc_Decl, because the cast result is used without a null test. Each id doubles as
    // the field name; ACC_ID gets key order 1 and LNAME 0.
    for (auto [id, key] : {std::pair{"ACC_ID", 1}, {"LNAME", 0}}) {
      auto* c = dynamic_cast<O_Control*>(Get_Control(id));
      c->Fld_Name(id);
      c->F_Saved2Disk = true;
      c->F_Key_Order = key;
      c->Load_From_Dict();
    }
  }
  std::string Form_Name() const override { return "ZT_ACC_FORM"; }
};

// The registered factory captures this fixture and reads refuse_delete whenever it creates a form,
// so a test sets the flag before Show_Tree_Form.
class Tree_Form_Test : public test::Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    // A skipped base SetUp leaves no chart to prepare. TearDown still runs then, and unregisters a
    // class that was not registered.
    if (IsSkipped()) return;
    testing::Prepare_Code_Chart(session_id());
    // The entry pairs the module and the form id that Acc_Form gives itself: "GL" and
    // "ZT_ACC_FORM".
    get_session_dict(session_id(), kChartDict)->Modules_Forms = {"GL,ZT_ACC_FORM"};
    Register_Form_Class("ZT_ACC_FORM", [this](platform::Component* owner) -> o_Abs_form* {
      auto* f = new Acc_Form(owner, session_id());
      f->Complete_Creation();
      f->set_full_permission();
      // The flag is looked at here, not inside the handler: a form created while it is true
      // refuses deletes for its whole life.
      if (refuse_delete) f->F_BDel_Ev = [](platform::Component*, T_Logic& ok) { ok = LOGIC_FALSE; };
      return f;
    });
  }
  // The factory holds a pointer to this fixture, so it is withdrawn before the fixture goes away.
  void TearDown() override {
    Unregister_Form_Class("ZT_ACC_FORM");
    Data_Form_Test::TearDown();
  }
  bool refuse_delete = false;
};

// The refused pass runs first because it leaves the row in place for the second pass, which
// deletes it. The handler plays the user while each Show_Tree_Form call is running.
TEST_P(Tree_Form_Test, ADeleteThatDidNotHappenKeepsTheNode) {
  Acc_Form* accounts = Open_Form(new Acc_Form(&platform::Application::instance(), session_id()));
  int shown_forms = 0;
  host.on_form("ID_Tree_Form", [&](platform::Form& f) {
    ++shown_forms;
    // A cast to a reference throws on a wrong form type, so a mismatch fails the test at once.
    auto& tree_form = dynamic_cast<TID_Tree_Form&>(f);
    O_CustomIDTree& tree = *tree_form.ID_TREE()->Tree();
    EXPECT_EQ(tree.row_count(), 10);
    EXPECT_EQ(tree_form.Parented_Count(), 2);  // the code and the name boxes, beside the tree
    // Selecting the node is what loads its record. The name box is still found through the
    // definition form, although its parent is now the tree form.
    tree.Current_Node(tree.Find_Node("1-01-001-0002"));
    auto* name = dynamic_cast<O_Control*>(tree_form.Id_Form()->Get_Control("LNAME"));
    EXPECT_EQ(name->AsText(), "Petty cash");
    EXPECT_EQ(name->parent(), &tree_form);
    platform::Bitmap shot;
    if (platform::render_control(f, shot)) shot.save_to_file(testing::Test_Output_Folder() + "/tree_form_latin.png");
    // A code with children is not deleted.
    tree.Current_Node(tree.Find_Node("1-01-001-0000"));
    // Called directly to see the return code, which a simulated click would not give.
    EXPECT_EQ(tree_form.Del_BtnClick(), -1120);
    EXPECT_NE(tree.Find_Node("1-01-001-0000"), nullptr);
    tree.Current_Node(tree.Find_Node("1-01-001-0002"));
    EXPECT_TRUE(tree_form.Del_Btn()->enabled());
    // This delete goes through the button itself; its outcome is read from the tree here and from
    // the table after the form has closed.
    platform::simulate_click(*tree_form.Del_Btn());
    if (refuse_delete) {
      EXPECT_NE(tree.Find_Node("1-01-001-0002"), nullptr);
    } else {
      EXPECT_EQ(tree.Find_Node("1-01-001-0002"), nullptr);
      EXPECT_EQ(tree.Current_Node(), tree.Find_Node("1-01-001-0001"));
    }
    tree_form.Language(T_Language::ARABIC);
    if (platform::render_control(f, shot)) shot.save_to_file(testing::Test_Output_Folder() + "/tree_form_arabic.png");
    return platform::mrCancel;
  });
  // Each call queries the table afresh, so the tree's display and the stored row are checked
  // separately: 1 after the refusal, 0 after the real delete.
  auto count = [&] { return Count(testing::kChartTable, "ACC_ID = '1-01-001-0002'"); };
  refuse_delete = true;
  EXPECT_EQ(Show_Tree_Form(*accounts), LOGIC_TRUE);
  EXPECT_EQ(count(), 1);
  refuse_delete = false;
  EXPECT_EQ(Show_Tree_Form(*accounts), LOGIC_TRUE);
  EXPECT_EQ(count(), 0);
  // Expectations inside the handler count only if it ran; this proves it did so in both passes.
  EXPECT_EQ(shown_forms, 2);
}

// Repeats the test for each engine that All_Engines returns.
INSTANTIATE_TEST_SUITE_P(Engines, Tree_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
