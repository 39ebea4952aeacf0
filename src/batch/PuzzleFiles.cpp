// WritePuzzleFiles and the names of the files it writes. Each file is written
// whole or not at all (WriteOutputFile); a run that fails part-way leaves the
// files written before it and names the one that failed.
#include "batch/PuzzleFiles.h"
#include "batch/AppFiles.h"
#include "batch/LayoutDrawing.h"
#include "batch/OutputFile.h"
#include "batch/OutputSeries.h"

namespace {

bool Drawing(BatchFormat format) {
    return format == FormatSvg || format == FormatEps;
}

// The bytes of the puzzle's file, or of its key's drawing.
bool FileBytes(const BatchSettings& s, const PuzzlePage& page, bool key, std::string& bytes,
               std::string& problem) {
    switch (s.Format) {
    case FormatIpuz: bytes = IpuzFile(page); return true;
    case FormatJpz: bytes = JpzFile(page); return true;
    case FormatExolve: bytes = ExolveFile(page); return true;
    default: break;
    }
    double cell = s.DrawingWidth > 0 ? LayoutCellForWidth(page, s.DrawingWidth) : s.CellSize;
    return LayoutDrawing(page, key, s.Format == FormatSvg ? PdfKindSvg : PdfKindEps, cell, bytes,
                         problem);
}

bool WriteOne(const BatchSettings& s, const PuzzlePage& page, const std::string& name,
              std::string& problem) {
    std::string bytes;
    if (!FileBytes(s, page, false, bytes, problem)) return false;
    if (name.empty()) return WriteStandardOutput(bytes, problem);
    if (!WriteOutputFile(name, bytes, problem)) return false;
    if (!Drawing(s.Format) || !s.WithKey) return true;
    return FileBytes(s, page, true, bytes, problem) &&
           WriteOutputFile(KeyFileName(name), bytes, problem);
}

} // namespace

bool OneFileAPuzzle(BatchFormat format) {
    return format == FormatIpuz || format == FormatJpz || format == FormatExolve || Drawing(format);
}

std::string KeyFileName(const std::string& puzzleFile) {
    size_t slash = puzzleFile.rfind('/');
    size_t dot = puzzleFile.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        return puzzleFile + "-key";
    return puzzleFile.substr(0, dot) + "-key" + puzzleFile.substr(dot);
}

bool WritePuzzleFiles(const BatchSettings& s, const std::vector<PuzzlePage>& pages,
                      std::string& problem) {
    if (!OutputIsSeries(s.OutputFile)) return WriteOne(s, pages.front(), s.OutputFile, problem);
    for (const PuzzlePage& page : pages)
        if (!WriteOne(s, page, SeriesFileName(s.OutputFile, page.Number, FormatName(s.Format)),
                      problem))
            return false;
    return true;
}
