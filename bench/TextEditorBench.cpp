// Timing of the text-editor component on a 60,000-byte text of short lines,
// headless: loading the file, paging from the top to the bottom with PgDn
// (every page drawn), and replacing a one-letter pattern throughout with the
// options G and N. Run: build/<dir>/skelvn_bench --benchmark_filter=Editor
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "texteditor/TextEditor.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const uint8_t ExitOnF10[] = {2, 0, 0x44, 0};

// A scratch drive T: holding BIG.TXT, 60,000 bytes in lines of up to 40.
struct BigText {
    std::string Root;
    int Lines = 0;
    BigText() {
        char tmpl[] = "/tmp/skbenchXXXXXX";
        Root = mkdtemp(tmpl);
        std::string text;
        const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog"};
        int w = 0;
        while (text.size() < 60000 - 42) {
            std::string line;
            while (line.size() < 34)
                line += std::string(words[w++ % 8]) + " ";
            text += line + "\r\n";
            Lines++;
        }
        text += std::string(60000 - text.size(), 'z');
        Lines++;
        std::ofstream(Root + "/BIG.TXT", std::ios::binary) << text;
    }
    ~BigText() { std::filesystem::remove_all(Root); }
};

BigText& Big() {
    static BigText big;
    return big;
}

void Ready(TextEditor& ed) {
    DosMount('T', Big().Root);
    EditorInit(ed, EditorBufferSize, 1, 1, 80, 24, true, EditorOptInsert | EditorOptIndent, "",
               ExitOnF10);
}

void EditorLoadBig(benchmark::State& state) {
    TextEditor ed;
    Ready(ed);
    for (auto _ : state) {
        int result = EditorLoad(ed, "T:\\BIG.TXT");
        if (result != EditorLoadOk || ed.Length != 60000) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(ed.Text[ed.Length - 1]);
    }
    EditorRelease(ed);
}
BENCHMARK(EditorLoadBig)->Unit(benchmark::kMillisecond);

void EditorPageDownToTheEnd(benchmark::State& state) {
    TextEditor ed;
    Ready(ed);
    EditorLoad(ed, "T:\\BIG.TXT");
    std::string script;
    for (int i = 0; i < Big().Lines / 22 + 1; i++)
        script += "<PgDn>";
    script += "<F10>";
    for (auto _ : state) {
        state.PauseTiming();
        EditorStart(ed);
        HeadlessStart(script);
        state.ResumeTiming();
        EditorRun(ed, "");
        if (ed.Cursor < 59960) state.SkipWithError("not at the end");
    }
    EditorRelease(ed);
}
BENCHMARK(EditorPageDownToTheEnd)->Unit(benchmark::kMillisecond);

void EditorReplaceEverywhere(benchmark::State& state) {
    TextEditor ed;
    Ready(ed);
    for (auto _ : state) {
        state.PauseTiming();
        EditorLoad(ed, "T:\\BIG.TXT");
        EditorStart(ed);
        HeadlessStart("<Ctrl-Q>Ae<Enter>E<Enter>GN<Enter><F10>");
        state.ResumeTiming();
        EditorRun(ed, "");
        if (!ed.Modified) state.SkipWithError("nothing replaced");
    }
    EditorRelease(ed);
}
BENCHMARK(EditorReplaceEverywhere)->Unit(benchmark::kMillisecond);

} // namespace
