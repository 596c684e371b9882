#pragma once
#include "kit/kit.h"
#include "kit/kit_output.h"
#include "kit/unifont.h"

namespace vh::kit {

// What every generator is handed: where to put its files, the font source for readable text,
// and the report to add its findings to.
struct KitContext {
  KitOutput& out;
  const Unifont& font;
  KitReport& report;
};

void WriteTileLibraries(KitContext& kit);    // qdtil.til, qdtil2.til
void WriteObjectLibraries(KitContext& kit);  // qdobj.obj, qdobj2.obj
void WriteMaps(KitContext& kit);             // map\Town.map, map\Field.map
void WriteSprites(KitContext& kit);          // sprite\*.atz
void WriteDescriptors(KitContext& kit);      // 0.atd, 1.atd, 2.atd
void WriteItemsAndIcons(KitContext& kit);    // Item.Atz, magic.Atz
void WriteBubblesAndEct(KitContext& kit);    // bubble.atz, ect.atz
void WriteFonts(KitContext& kit);            // Han.Fnt, Eng.Fnt, WinToSan.Tbl
void WriteTables(KitContext& kit);           // dec1..7.tbl, Grid1..3.Tbl
void WriteJpegs(KitContext& kit);            // nlogon.jpg, nmagic.jpg, nbox.jpg
void WriteTexts(KitContext& kit);            // Addr.adr, Help.txt, scroll pages
void WriteSounds(KitContext& kit);           // built-in effects (assets), wav\N.wav
void WriteProgramAssets(KitContext& kit);    // panel backgrounds (assets)

}  // namespace vh::kit
