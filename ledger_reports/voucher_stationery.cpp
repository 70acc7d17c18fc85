/*
 * Keeps the two sample layouts as text in the program and writes them out as files when a data
 * location has no layout folder. Sample_Voucher_Layout picks the text by language, and
 * Install_Sample_Voucher_Layouts writes what it returns, so both uses share one source. The
 * folder's existence is the only sign that decides whether anything is written; the files inside
 * it are not looked at. The two layouts repeat the same sections and positions, so a change of
 * geometry in one normally belongs in the other as well.
 */
#include "ledger_reports/voucher_stationery.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/basic_session.h"
#include "foundation/file_names.h"

namespace zyl {

namespace {

// Millimetres on an A5 sheet lying on its side (or the top of an A4 one). The Arabic layout is the
// English one mirrored: BIDIMODE=RIGHT measures every X from the right edge.
constexpr const char* kLayout_English = R"(; Sample journal voucher on stationery, shipped with the program.
; Every section is one printed item; X, Y, W and H are millimetres from the sheet's corner.
; A grid's Y is the top of its first line: its column headers stand TITLE_HEIGHT above it.
; Change it with any text editor: this file prints English vouchers, JVR_FORM_A.ini Arabic ones.
; A voucher type's own layout TJVR_<type>.ini (TJVR_01.ini) in this folder is taken before it.
; INVOICE_QR carries the e-invoice fields: put the company's VAT registration number in place of 300000000000003.
[MAIN]
SCALE=MM
BIDIMODE=LEFT
S=9
[OUTLINE]
T=_FRAME
X=5
Y=5
W=200
H=190
[COMPANY]
FUNC=COMPANY_NAME
A=L
S=11
STYLE=B
X=10
Y=8
W=130
H=8
[TITLE]
T=Journal Voucher
S=14
STYLE=B
X=10
Y=17
W=190
H=10
[TRANS_NO]
CAPTION=Voucher No.
CAPTION_WIDTH=28
A=L
X=10
Y=27
W=90
H=7
[JVR_DATE]
CAPTION=Date
CAPTION_WIDTH=28
A=L
X=110
Y=27
W=90
H=7
[DESCR]
CAPTION=Description
CAPTION_WIDTH=28
A=L
X=10
Y=34
W=90
H=7
[REF_NO]
CAPTION=Ref. No
CAPTION_WIDTH=28
A=L
X=110
Y=34
W=90
H=7
; The voucher's type: its code and its name (two types number their vouchers alike).
[JVR_TYPE]
CAPTION=Voucher Type
CAPTION_WIDTH=28
A=L
X=10
Y=41
W=42
H=7
[JVR_TYPE_NAME]
FUNC=FLD_NAME
CTRL=JVR_TYPE
DICT_ID=JVR_TYPE
FLD_NAME=ANAME;LNAME
A=L
X=52
Y=41
W=60
H=7
; The grid's Y is the top of its first line: its column titles (TITLE_HEIGHT) print above it.
[JVR_GRID]
X=10
Y=58
W=190
H=72
RH=8
TITLE_HEIGHT=8
HOR_LINES=1
VER_LINES=1
[NO]
GRID=JVR_GRID
FUNC=ROW_NO
CAPTION=#
X=10
W=10
[AC_COL]
CAPTION=Account
A=L
X=20
W=35
[DESCRIPTION]
CAPTION=Description
A=L
X=55
W=75
[DEBIT_COL]
CAPTION=Debit
NUM_SEP=1
X=130
W=35
[CREDIT_COL]
CAPTION=Credit
NUM_SEP=1
X=165
W=35
[CONTINUED]
T=Continued ...
SCOPE=NOT_LAST
A=L
X=10
Y=132
W=80
H=7
[TOTAL_CAPTION]
T=Total
SCOPE=LAST
STYLE=B
A=R
X=95
Y=132
W=35
H=7
[TOTAL_DEBIT]
FUNC=SUM
CTRL=DEBIT_COL
NUM_SEP=1
SCOPE=LAST
X=130
Y=132
W=35
H=7
[TOTAL_CREDIT]
FUNC=SUM
CTRL=CREDIT_COL
NUM_SEP=1
SCOPE=LAST
X=165
Y=132
W=35
H=7
[IN_WORDS]
FUNC=TAFQEET
CTRL=DEBIT_COL
T=Only
LANG=ENGLISH
SCOPE=LAST
A=L
X=10
Y=141
W=145
H=7
[INVOICE_QR]
FUNC=QR_KSA
CTRL=COMPANY;300000000000003;JVR_DATE;TOTAL_DEBIT;0.00
SCOPE=LAST
X=160
Y=145
W=40
H=40
[PREPARED]
T=Prepared by : ..................
A=L
X=10
Y=160
W=70
H=7
[APPROVED]
T=Approved by : ..................
A=L
X=85
Y=160
W=70
H=7
[PAGE]
FUNC=PAGE_NO
A=L
X=10
Y=185
W=50
H=7
)";

// The positions equal the English ones, and BIDIMODE=RIGHT turns them round: the row number at
// X=10 stands at the right here. The grid's columns join without gaps, 10+10=20, 20+35=55,
// 55+75=130, 130+35=165 and 165+35=200, which is also the grid's own end (10+190). With H=72 and
// RH=8 there is room for 9 lines, ending at 130, just above the totals at 132. What stands between
// the raw string's delimiters goes into the file as it is, so remarks there start with a
// semicolon.
constexpr const char* kLayout_Arabic = R"(; نموذج قيد يومية للطباعة على ورق مجهز، مع البرنامج.
; Sample journal voucher on stationery (Arabic, right to left); the English one is JVR_FORM_E.ini.
; Every section is one printed item; X is measured from the right edge, Y, W and H in millimetres.
; A grid's Y is the top of its first line: its column headers stand TITLE_HEIGHT above it.
; INVOICE_QR carries the e-invoice fields: put the company's VAT registration number in place of 300000000000003.
[MAIN]
SCALE=MM
BIDIMODE=RIGHT
S=10
[OUTLINE]
T=_FRAME
X=5
Y=5
W=200
H=190
[COMPANY]
FUNC=COMPANY_NAME
A=L
S=12
STYLE=B
X=10
Y=8
W=130
H=8
[TITLE]
T=قيد يومية
S=15
STYLE=B
X=10
Y=17
W=190
H=10
[TRANS_NO]
CAPTION=رقم القيد
CAPTION_WIDTH=28
A=L
X=10
Y=27
W=90
H=7
[JVR_DATE]
CAPTION=التاريخ
CAPTION_WIDTH=28
A=L
X=110
Y=27
W=90
H=7
[DESCR]
CAPTION=البيان
CAPTION_WIDTH=28
A=L
X=10
Y=34
W=90
H=7
[REF_NO]
CAPTION=رقم المستند
CAPTION_WIDTH=28
A=L
X=110
Y=34
W=90
H=7
[JVR_TYPE]
CAPTION=نوع القيد
CAPTION_WIDTH=28
A=L
X=10
Y=41
W=42
H=7
[JVR_TYPE_NAME]
FUNC=FLD_NAME
CTRL=JVR_TYPE
DICT_ID=JVR_TYPE
FLD_NAME=ANAME;LNAME
A=L
X=52
Y=41
W=60
H=7
; The grid's Y is the top of its first line: its column titles (TITLE_HEIGHT) print above it.
[JVR_GRID]
X=10
Y=58
W=190
H=72
RH=8
TITLE_HEIGHT=8
HOR_LINES=1
VER_LINES=1
[NO]
GRID=JVR_GRID
FUNC=ROW_NO
CAPTION=م
X=10
W=10
[AC_COL]
CAPTION=الحساب
A=L
X=20
W=35
[DESCRIPTION]
CAPTION=البيان
A=L
X=55
W=75
[DEBIT_COL]
CAPTION=مدين
NUM_SEP=1
X=130
W=35
[CREDIT_COL]
CAPTION=دائن
NUM_SEP=1
X=165
W=35
[CONTINUED]
T=يتبع ...
SCOPE=NOT_LAST
A=L
X=10
Y=132
W=80
H=7
[TOTAL_CAPTION]
T=الإجمالي
SCOPE=LAST
STYLE=B
A=R
X=95
Y=132
W=35
H=7
[TOTAL_DEBIT]
FUNC=SUM
CTRL=DEBIT_COL
NUM_SEP=1
SCOPE=LAST
X=130
Y=132
W=35
H=7
[TOTAL_CREDIT]
FUNC=SUM
CTRL=CREDIT_COL
NUM_SEP=1
SCOPE=LAST
X=165
Y=132
W=35
H=7
[IN_WORDS]
FUNC=TAFQEET
CTRL=DEBIT_COL
T=لا غير
LANG=ARABIC
SCOPE=LAST
A=L
X=10
Y=141
W=145
H=7
[INVOICE_QR]
FUNC=QR_KSA
CTRL=COMPANY;300000000000003;JVR_DATE;TOTAL_DEBIT;0.00
SCOPE=LAST
X=160
Y=145
W=40
H=40
[PREPARED]
T=أعده : ..................
A=L
X=10
Y=160
W=70
H=7
[APPROVED]
T=اعتمده : ..................
A=L
X=85
Y=160
W=70
H=7
[PAGE]
FUNC=PAGE_NO
A=L
X=10
Y=185
W=50
H=7
)";

}  // namespace

// The caller receives its own string, so changing it leaves the built-in text as it was.
std::string Sample_Voucher_Layout(T_Language language) {
  return language == T_Language::ARABIC ? kLayout_Arabic : kLayout_English;
}

int Install_Sample_Voucher_Layouts(std::string_view session_id) {
  const std::string path = get_session_path(session_id);
  // Without a data location there is nowhere to put the folder, so this counts as a failure and
  // not as "already there".
  if (path.empty()) return -1;
  const std::filesystem::path folder = std::filesystem::path(Path_With_Slash(path)) / "PrePrn";
  // With an error_code the filesystem calls report trouble through it and do not throw, which lets
  // the function answer with -1.
  std::error_code ec;
  // Even an empty folder ends the work here. When the check itself fails, exists gives false and
  // the creation below meets the problem and reports it.
  if (std::filesystem::exists(folder, ec)) return 0;
  // create_directories gives false without an error when the folder is already there, so a folder
  // that appears after the check above also ends in -1, and its contents are not overwritten.
  if (!std::filesystem::create_directories(folder, ec) || ec) return -1;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    // Binary mode keeps the line ends as they stand in the text on every platform. The file names
    // are the ones the layouts' own remarks mention, so they have to agree.
    std::ofstream out(folder / (language == T_Language::ARABIC ? "JVR_FORM_A.ini" : "JVR_FORM_E.ini"),
                      std::ios::binary | std::ios::trunc);
    out << Sample_Voucher_Layout(language);
    // A file that could not be opened leaves the stream in a failed state, so this one test covers
    // the opening as well as the writing.
    if (!out) return -1;
  }
  return 0;
}

}  // namespace zyl
