/*
 * Supplies the ledger's fixed bilingual wording: numbered messages, names for account type, result
 * and cash-flow codes, and the choices listed for account attributes. The texts sit in constant
 * tables; the message look-up scans its table, while most list accessors return a reference to
 * theirs. The name classes take a code through Id, which stores it trimmed in the base class and
 * then fills both names, so Get_Name has a name to give only after Id has run. Result and
 * cash-flow codes are worded twice, in a list and in a name look-up, so a change of codes concerns
 * both.
 */
#include "ledger/gl_names.h"

#include "foundation/text.h"

namespace zyl {

namespace {

// The numbers have gaps and one repeat, so a number is not a position: 30 stands at index 26,
// because 1 to 25 take 26 rows with both rows of 20. The look-up takes the first match, so
// swapping the two rows of 20 would change its answer.
const std::vector<T_String_Def> kGLMessages = {
    {1, "القيمة لابـد وأن تكون أكبر من الصــفـــر", "Error ......Value Must Be greater Than ZERO"},
    {2, "خطـأ ....الجزء الثابت يجب ان لايزيد عن عـرض الرقم",
     "Error ..... Prefix Length Must Be Less Than Code Width"},
    {3, "لايمكن التسجيل بدون تعـريف حسـاب النتيجـةا", "Can Not Save Without Defining The Result Account "},
    {4, "لايمكن ترك رقم الحساب خالياً", "Account ID can not be left empty"},
    {5, "مركز التكلفة هذا ليس معرفاً مع أي يومية", "This Cost Center is not defined with any JVR"},
    {6, "هذا المشروع غير معرف مع أي يومية", "This Project is not defined with any JVR"},
    {7, "خطأ...مركز التكلفةهذا معرف مع نوع يومية آخر", "Error...This Cost Center is defined with other JVR Type"},
    {8, "خطأ...هذا المشروع معرف مع نوع يومية آخر", "Error...This Project is defined with other JVR Type"},
    {9, "هـــذا الحساب تفصيلي", "A/c is Detailed account"},
    {10, "الرقم التحليلى ليس ضمن مجموعة الأرقـام التى تم ربطها بحساب الأستاذ العام المعرف",
     "Analytical no. Is not within the set of analytical no.'s Which Are Linked To GL Account"},
    {11, "غير مسموح بتسجيل القيد بقيم دائنة ومدينة تساوى صــفر",
     "Zero Value for debit And Credit Column Are Not Accepted..."},
    {12, "أقصـى عـرض لرقم القـيد يجب الا يزيد عن 20 حـرف", "Max. Voucher No. Length Must Be Less Than 20 Character"},
    {13, "لم يتم تعـريف الشـركة القـابضة لهـذه الشـركة", "Consolidated Company Is not defined for this Company"},
    {14, "نوع اليومية غير موجود", "Empty JVR  Type "},
    {15, "المستوى المطلوب أكبر من عدد المستويات المعرفة لحسابات الأسـتاذ",
     "Required Level can't be greater than maximum levels defined for GL Accounts"},
    {16, "تبعـاً لتعريف محددات النظـام لابد من إدخـال رقم حسـاب الأسـتاذ العــام",
     "According to system parameters GL Account Must be defined"},
    {17, "تبعـاً لتعـريف محـددات النظـام لايمكن تـرك مركز التكلفة خـاليــا'ً",
     "According to system parameters ... Can not leave CC Id. Empty"},
    {18, "تبعاً لتعريف محددات النظــام لايمكن ترك رقم النشـاط خـاليــاً",
     "According to system Parameters ... Can't leave Project/Activity Id empty"},
    {19, "تبعـاً لتعريف محددات النظـام غير مسموح بترك رقم مركز التكلفة أو النشـاط/المشـروع خـاليــاً",
     "According to system parameters .... Cost Center Id. Or Project/Activity Id Can't be empty"},
    {20, "تبعاً لتعريف الحسـاب غير مسموح بتعـريف موازنة تقديرية لهـذا الحســاب",
     "This Is not a Budgetary Account ............. Budget Definition Not Allowed"},
    {20, "مجموع أطوال المستويات أكبر من طول الحقل", "Levels Width are more than id width"},
    {21, "رقم الحساب خاليا", "GL Ac Code is empty"},
    {22, "رقم الحساب غير موجود", "GL Ac Code does not exist"},
    {23, "الرقم التحليلي غير موجود", "Analytical Code does not exist"},
    {24, "الرقم التحليلي غير تفصيلي", "Analytical Code is not detailed"},
    {25, "الرقم التحليلي خاليا", "Analytical Code is empty"},
    {30, "التاريخ لا يقع في فترة مفتوحة", "Date is out of open periods"},
    {31, "لم يتم تعريف فترات للنظام", "No accounting periods are defined for the system"},
    {32, "غير مسموح بحساب له عملة", "A/c has currency is not allowed"},
    {33, "هـــذا الحساب إجمالى", "A/c is summary account"},
    {34, "لا يمكن حــذف قيد مرحل", "Can not delete posted JVR"},
    {35, "الجـانب الدائن لايسـاوى الجانب المدين .... برجاء المراجعة",
     "Debit Amount Not Equal Credit Amount ... Check Please....!"},
    {36, "غير مسموح بقيد بدون حسابات", "Empty A/c is not allowed in JV"},
    {37, "غير مسموح أن يكون الحسـاب الأب تفصيلى ... من فضلك تحرى الدقة فى الإدخــال",
     "Not allowed to make Father A/c detailed account"},
    {38, "حساب فروق العملة غير معرف", "Currency differences A/c is not defined"},
    {39, "يومية فروق العملة غير معرف", "Currency differences JV is not defined"},
    {40, "حسابات قيد نهاية العام  فروق العملة غير معرفة", "End Year A/c s are not defined"},
    {50, "يجب إدخال رقم قيد موجود", "Journal Voucher must be exist"},
    {51, "لا يمكن إلغاء تأثير قيد مرحل", "Can not Void Posted Journal Voucher"},
    {52, "لا يمكن التعامل مع قيد تم إلغاء تأثيره", "Can Not Edit Void Journal Voucher"},
    {53, "الحساب غير مربوط برقم تحليلي", "Account is not linked with analytical no"},
    {54, "يجب إدخال حساب النتيجة", "Result Account must exist"},
    {55, "هذا الرقم لم يتم تعـريفه من قبـل ... من فضلك تحرى الدقة فى الأدخـال",
     "Code Does Not Exist .... Please Verify."},
    {56, "القيد غير موزون", "JV is not balanced"},
    {60, "تم ترحيل المستند", "Document is posted..."},
    {61, "المستند ليس له قيد", "Document has no Journal Voucher..."},
    {62, "هذا المستند غير مرحل", "This document is not posted..."},
    {63, "رقم حساب الأستاذ العام هذا غير موجود ", "General ledger account does not exist..."},
    {64, "هذا الرقم التحليلي لم يتم تعـريفه من قبـل", "This analytical no. not exist..."},
    {65, "لا يمكن حفظ هذا القيـد ربما تكون بياناته غير مكتملــة أو غير صحيحة ... رجـاء المراجعـة",
     "Can not save this Journal Voucher may be its Data Not Correct Or Not Completed ... Check Please...!"},
    {66, "رقم حساب الأسـتاذ العام لايطابق الحساب المعرف بالرقم التحليلى",
     "Error .... GL Account Does Not Match The Pre-Defined Account With Analytical No. definition"},
    {67, "لايمكن ترك الرقم التحليلى فـارغـاً ... أعد محاولة الأدخال",
     "Error .... Can not Leave Analytical No Empty ...."},
    {68, "حسـاب الأسـتاذ العام لم يتم ربطه بالأرقـام التحليلية",
     "Error .... GL Account Has No Link To Analytical Numbers"},
    {69, "أنواع اليومية لا تدعم العملات", "This Journal Voucher type  not support currency..."},
    {70, "الحسابات لها أكثر من عملة ", "Accounts have more than one currency"},
    {71, "تم تغيير على بيانات القيد ... لا يمكن عكس القيد", "JVR data is changed .. can not reverse JVR"},
    {72, "العملة غير مطابقة", "Currency is not matched"},
    {86, "الموازنة يجب أن يتم إدخالها على الحسابات التفصيلية فقط", "Error .... Budget For Detailed Accounts Only... !"},
    {87, "بيانات القيـد غير مكتملــة أو غير صحيحة ... رجـاء المراجعـة",
     "Voucher Data Not Correct Or Not Completed ... Check Please...!"},
    {88, "تم توزيع حركة هذه الفترة من قبل بعملية التوزيع رقم", "Already distributed for these dates by operation"},
    {89, "يجب أن يكون الحساب تفصيلياً من الأصول أو الخصوم", "The account must be a detailed asset or liability account"},
    {90, "يجب أن يكون الحساب تفصيلياً من الإيرادات أو المصروفات", "The account must be a detailed revenue or expense account"},
    {91, "لا يوجد حساب له تصنيف في التدفقات النقدية ... حدد التدفقات النقدية للحسابات في دليل الحسابات",
     "No account has a cash flow class ... Set the Cash Flow of the accounts in the General Ledger Accounts"},
};

// The third member is the code behind the choice, the first two are only its display texts.
// GL_BS_Type_Items tests for code "1", so renumbering the groups would change which balance-sheet
// wording an account gets.
const std::vector<T_GL_List_Item> kGroupItems = {
    {"مجمــوعـة الأصــول", "  Assets Group", "0"},
    {"مجمــوعـة الخصــوم", "  Liabilities Group", "1"},
    {"مجمـوعـة الإيرادات", "  Revenues Group", "2"},
    {"مجموعـة المصروفـات", "  Expenses Group", "3"},
};

// The "-1" of the first item means that no result is chosen. C_GL_AC_Result has its own wording,
// so a text changed here does not change there.
const std::vector<T_GL_List_Item> kResultItems = {
    {"بــــــــــــــــدون", "---- None -------", "-1"},
    {"حســـاب تشغيـل", "Operation Acc.", "0"},
    {"حساب متاجــــرة", "Trading Account", "1"},
    {"أرباح وخسـائر", "Profit & Losses", "2"},
};

// Get_Cash_Flow_Text keeps separate texts for "0" to "5" and gives an empty text for "-1", where
// this list shows None.
const std::vector<T_GL_List_Item> kCashFlowItems = {
    {"بـــــــــــــــــــــــــــــدون", "--- None ---------", "-1"},
    {"بنودلاتتطلب تدفقات نقدية", "Non Cash Flow ", "0"},
    {"عمليـــــــــــات تشـــــغيل", "Operations", "1"},
    {"عمليـــــــــــات إستثمارية", "Investment", "2"},
    {"عمليـــــــــــات تمــــــويل", "Finance", "3"},
    {"حســـــــــــــاب نقـــــدى", "Cash A/C", "4"},
    {"حساب أرباح وخسائر العام", "Profit / Losses A/C", "5"},
};

}  // namespace

const std::vector<T_String_Def>& GL_Message_List() {
  // Hands out the table itself, not a copy, so a caller that walks it meets both rows of 20,
  // unlike a look-up by number.
  return kGLMessages;
}

// Compares from the top and copies the text of the first equal number. For 22 in Arabic the loop
// passes the rows of 1 to 21 and returns AText of the next; 26 lies in a gap, so the loop ends
// without a match.
std::string GL_Message_Text(T_Language language, T_Result number) {
  for (const T_String_Def& message : kGLMessages)
    if (message.ID == number) return language == T_Language::ARABIC ? message.AText : message.LText;
  // No row has an empty text, so an empty result can only mean an unknown number.
  return {};
}

// Sets the id alone and leaves AName and LName as they were; the overrides below fill both after
// calling this.
void C_ID_Name::Id(std::string_view id) {
  f_id = Trim_Text(id);
}

// The choice rests on the trimmed text, so " 0 " is SUMMARY, while "" and "00" are DETAIL. Each
// branch writes both names, so an object given a second id keeps nothing of the first.
void C_GL_AC_Type::Id(std::string_view id) {
  // The qualified call runs the base setter directly; a plain Id(id) would dispatch back to this
  // override and recurse without end.
  C_ID_Name::Id(id);
  // Reads the stored id rather than the argument, because only the stored one has been trimmed.
  if (C_ID_Name::Id() == "0") {
    AName = "إجمالى";
    LName = "SUMMARY";
  } else {
    AName = "تفصيلى";
    LName = "DETAIL";
  }
}

// Follows the same steps as C_GL_AC_Type::Id, with three outcomes. An empty id ends in the last
// branch, so an account without a result code is named as a balance-sheet one.
void C_GL_AC_Result::Id(std::string_view id) {
  C_ID_Name::Id(id);
  // Refers to the base's own string, which nothing below changes.
  const std::string& value = C_ID_Name::Id();
  if (value == "2") {
    AName = "أرباح وخسائر";
    LName = "Profit & Loses";
  } else if (value == "0") {
    AName = "تشغيل ومتاجرة";
    LName = "OPERATIONS";
  } else {
    AName = "ميزانية";
    LName = "Financial Statement";
  }
}

// Matches the whole trimmed text, not its numeric value: " 3 " finds Finance, "03" finds nothing.
std::string Get_Cash_Flow_Text(int latin_flag, std::string_view cash_flow) {
  struct Name {
    const char* value;
    const char* latin;
    const char* arabic;
  };
  static const Name kNames[] = {
      {"0", "Non Cash Flow", "لايتطلب تدفقات نقدية"}, {"1", "Operations", "عمليات تشـــــغيل"},
      {"2", "Investment", "عمليات إستثمارية"},       {"3", "Finance", "عمليات تمــــــويل"},
      {"4", "Cash A/C", "حسـاب نقـــــدى"},           {"5", "Profit & Losses", "أ/خ عــام مرحـل"},
  };
  const std::string value = Trim_Text(cash_flow);
  for (const Name& name : kNames)
    if (value == name.value) return latin_flag != 0 ? name.latin : name.arabic;
  // Blank values end here too, as does "-1", the code of None in kCashFlowItems.
  return {};
}

// This accessor and the next two return the shared tables. The items hold pointers to string
// literals, so an item copied out of a list stays valid on its own.
const std::vector<T_GL_List_Item>& GL_AC_Group_Items() {
  return kGroupItems;
}
const std::vector<T_GL_List_Item>& GL_AC_Result_Items() {
  return kResultItems;
}
const std::vector<T_GL_List_Item>& GL_Cash_Flow_Items() {
  return kCashFlowItems;
}

// Builds a new list on each call, because the wording depends on the group while the stored values
// do not: "1" reads Current Liability for group "1" and Current Assets for group "0". After a
// change of group the list has to be asked for again, or a value shows under the other group's
// text.
std::vector<T_GL_List_Item> GL_BS_Type_Items(std::string_view group) {
  if (Trim_Text(group) == "1")
    return {{"بدون", " None", "-1"}, {" حقوق المساهمين", " Fixed Liabilities", "0"}, {" خصوم متداولة", " Current Liability", "1"}};
  // A blank group ends here as well, so the caller gets three items in either case.
  return {{"بدون", " None", "-1"}, {" أصول طويلة الأجل", " Fixed Assets", "0"}, {" أصول متداولة", " Current Assets", "1"}};
}

}  // namespace zyl
