// A 300,000-line CSV file imported into a voucher grid by its import definition (read, checked,
// split, each value put into its cell and validated, the account a key the grid keeps free of
// repeats, debit and credit summed) against reading the same file into a plain vector of split
// lines. Goal: the import within 10x of the plain read. Sides take turns to go first; medians of the
// rounds; the load average beside them.
//
//   grid_import_large_bench [--warm-heap] [--into-full] [rounds] [lines]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "foundation/message_box.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "grids/grid_import.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "time_interleaved.h"

namespace {

using namespace zyl;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Load_Average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool warm_heap = std::erase(args, "--warm-heap") > 0;
  const bool into_full = std::erase(args, "--into-full") > 0;
  const int rounds = args.size() > 0 ? std::max(1, std::atoi(args[0].c_str())) : 5;
  const int lines = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 300000;
  platform::Application::instance();
  Set_Message_Dialog([](T_Language, const std::string&, const std::string&, T_Msg_Dlg_Kind) { return LOGIC_TRUE; });
  auto form = std::make_unique<platform::Form>(nullptr);
  form->set_bounds(0, 0, 800, 600);
  auto* grid = new O_Custom_Grid(form.get());
  grid->set_name("LINES");
  grid->set_parent(form.get());
  grid->set_bounds(8, 8, 760, 500);
  grid->Language(T_Language::LATIN);
  O_Column* account = grid->Add_column("ACC_ID", T_Control_Type::IS_EDIT);
  O_Column* debit = grid->Add_column("DEBIT", T_Control_Type::IS_NUM_EDIT);
  O_Column* credit = grid->Add_column("CREDIT", T_Control_Type::IS_NUM_EDIT);
  grid->Add_column("DESCR", T_Control_Type::IS_TEXT_EDIT);
  for (O_Column* c : {debit, credit}) {
    static_cast<O_Num_Column*>(c)->Decimals(2);
    c->Summed('1');
  }
  grid->Row_Key_Col_Id = "ACC_ID";
  account->No_Duplication = '1';
  account->Clear_Row_On_Change = '0';
  grid->Adjust_Grid();

  const auto dir = std::filesystem::temp_directory_path() / ("zyl_grid_import_large_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string definition = (dir / "LINES.ini").string();
  const std::string file = (dir / "lines.csv").string();
  std::ofstream(definition) << "ACC_ID\nDEBIT\nCREDIT\nDESCR\n";
  {
    std::ofstream out(file);
    for (int i = 1; i <= lines; ++i)
      out << (1000000 + i) << "," << (i % 997) << ".25,0,Line " << i << "\n";
  }
  int imported = 0;
  std::size_t read = 0;
  // Each side keeps what it read until the next timed part begins (the grid its rows, the plain
  // read its vector), and neither frees the other's: both are freed untimed, unless --into-full asks
  // for the import into the grid as the last one left it (its 300,000 rows set aside and freed inside
  // the import, as an import into a grid with unsaved rows does).
  std::vector<std::vector<std::string>> rows;
  const auto ours = [&] { imported = Import_Csv_File(definition, file, *grid).Imported; };
  const auto plain = [&] {
    std::ifstream in(file, std::ios::binary);
    rows.clear();
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string>& values = rows.emplace_back();
      std::size_t start = 0;
      for (std::size_t cut; (cut = line.find(',', start)) != std::string::npos; start = cut + 1)
        values.push_back(line.substr(start, cut - start));
      values.push_back(line.substr(start));
    }
    read = rows.size();
    if (into_full) rows = {};  // the former measure: the plain read freed its vector inside its time
  };
  std::vector<double> ours_ms, plain_ms;
  // What a side's allocations cost depends on the heap the other side left: after the import the
  // plain read ran 4x faster or slower than in a process of its own (memory freed and kept, or
  // scattered). Each timed part starts from a trimmed heap, as a fresh process would, unless
  // --warm-heap asks for the heap as it is.
  const std::function<void()> before = [&] {
    rows = {};
    if (!into_full) grid->Init_Data();
    if (!warm_heap) malloc_trim(0);
  };
  bench::Time_Interleaved(rounds, ours, plain, ours_ms, plain_ms, before);
  std::filesystem::remove_all(dir);
  if (imported != lines || read != static_cast<std::size_t>(lines)) {
    std::fprintf(stderr, "grid_import_large_bench: %d imported, %zu read of %d lines\n", imported, read, lines);
    return 1;
  }
  const double a = Median(ours_ms), b = Median(plain_ms);
  std::printf("CSV import of %d lines into a keyed, summed grid (%s): %.1f ms; read into a plain vector: %.1f ms; "
              "ratio %.2fx (goal 10x); %d rounds; %s heap; load average %s\n",
              lines, into_full ? "holding the last import's rows" : "empty", a, b, a / b, rounds,
              warm_heap ? "warm" : "trimmed", Load_Average().c_str());
  return 0;
}
