// fuzz-seeds SEEDS DICTS [--unifont FILE]: writes the seed corpus of every fuzz target into
// SEEDS/<target>/ and the dictionaries of the stream targets into DICTS/. The seeds are cut
// from the demo data set (generated afresh into a temporary folder) and from a short recorded
// session of play against the demo world server, each a few kilobytes: small enough to replay
// in the test suite in seconds, whole enough to reach deep into each reader.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/settings.h"
#include "data/atz_writer.h"
#include "data/map_file.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/string_db.h"
#include "data/tile_data_list.h"
#include "hostile_requests.h"
#include "jpeg_variants.h"
#include "kit/kit.h"
#include "library_changes.h"
#include "recorded_play.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Seeds stay below this size; the targets' inputs are cut to fit.
constexpr size_t kSeedBudget = 4096;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SeedWriter {
 public:
  explicit SeedWriter(fs::path root) : root_(std::move(root)) {}

  // Replaces the target's seeds: the folder is emptied the first time a target is named.
  void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path dir = root_ / target;
    if (cleared_.insert({target, true}).second) {
      fs::remove_all(dir);
      fs::create_directories(dir);
    }
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::printf("  %-22s %-24s %6zu bytes\n", target.c_str(), name.c_str(), bytes.size());
  }

 private:
  fs::path root_;
  std::map<std::string, bool> cleared_;
};

Bytes Prefix(const Bytes& bytes, size_t n) {
  return Bytes(bytes.begin(),
               bytes.begin() + static_cast<std::ptrdiff_t>(std::min(n, bytes.size())));
}

Bytes Slice(const Bytes& bytes, size_t from, size_t n) {
  from = std::min(from, bytes.size());
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + n)));
}

void PutU16(Bytes& out, size_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A copy of part of an image: at most width x height pixels from its top-left corner.
std::unique_ptr<vh::TOrv2Image> CropImage(const vh::TOrv2Image& from, int32_t width,
                                          int32_t height) {
  width = std::min(width, from.Width());
  height = std::min(height, from.Height());
  auto image = std::make_unique<vh::TOrv2Image>(width, height, from.OffsetX, from.OffsetY);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) image->SetPixel(x, y, from.Pixel(x, y));
  return image;
}

// Image libraries: a few images of each kind of library the kit writes, as ATZ1 and ATZ0.
void ImageLibrarySeeds(const fs::path& data, SeedWriter& out) {
  struct Cut {
    const char* file;
    int first, count, side;
  };
  const Cut cuts[] = {{"Item.Atz", 0, 2, 24},        {"magic.Atz", 1, 1, 40},
                      {"bubble.atz", 11, 4, 24},     {"ect.atz", 12, 2, 24},
                      {"sprite/e005.atz", 0, 1, 40}, {"sprite/11100000.atz", 16, 1, 32}};
  for (const Cut& cut : cuts) {
    vh::TOrv2ImageLib lib;
    lib.LoadFromBytes(ReadFile(data / cut.file));
    vh::TOrv2ImageLib small;
    for (int i = cut.first; i < cut.first + cut.count && i < lib.Count(); ++i)
      small.Add(CropImage(*lib.GetImage(i), cut.side, cut.side));
    std::string name = fs::path(cut.file).stem().string();
    out.Put("atz_fuzz", name + ".atz1", vh::WriteAtz1(small));
    if (auto indexed = vh::WriteAtz0FromLibrary(small))
      out.Put("atz_fuzz", name + ".atz0", *indexed);
  }
  // A magic in other letter case, and a library that promises more images than it holds.
  vh::TOrv2ImageLib lib;
  lib.LoadFromBytes(ReadFile(data / "Item.Atz"));
  vh::TOrv2ImageLib one;
  one.Add(CropImage(*lib.GetImage(3), 12, 12));
  Bytes lower = vh::WriteAtz1(one);
  std::memcpy(lower.data(), "atz1", 4);
  out.Put("atz_fuzz", "lower_case.atz1", lower);
  Bytes promised = vh::WriteAtz1(one);
  promised[4] = 9;
  out.Put("atz_fuzz", "short.atz1", promised);
}

// Tile libraries: sets of two tiles each, from the summer and the winter library.
void TileLibrarySeeds(const fs::path& data, SeedWriter& out) {
  for (const char* file : {"qdtil.til", "qdtil2.til"}) {
    vh::TTileDataList tiles;
    tiles.LoadFromBytes(ReadFile(data / file));
    for (int32_t s : {0, 2}) {
      const vh::TTileSet* set = tiles.GetSet(s);
      if (set == nullptr) continue;
      auto small = vh::NewTileSet(set->GroupId, set->SetNo, 2, 1, set->TileWidth, set->TileHeight);
      for (int32_t t = 0; t < 2 && t < set->Tiles.Count(); ++t) {
        small->Tiles.GetImage(t)->Draw(set->Tiles.GetImage(t), 0, 0, false);
        small->Attributes[static_cast<size_t>(t)] = set->Attribute(t);
      }
      vh::TTileDataList library;
      library.Add(std::move(small));
      out.Put("til_fuzz", fs::path(file).stem().string() + "_set" + std::to_string(s) + ".til",
              vh::WriteTileLibrary(library));
    }
  }
}

// Object libraries: the small objects whole, a large one with its picture cut down.
void ObjectLibrarySeeds(const fs::path& data, SeedWriter& out) {
  vh::TObjectDataList objects;
  objects.LoadFromBytes(ReadFile(data / "qdobj.obj"));
  const std::vector<std::vector<std::string>> groups = {
      {"bush", "lamp"}, {"rock2", "well"}, {"house1"}};
  for (const auto& group : groups) {
    vh::TObjectDataList library;
    for (const std::string& name : group) {
      const vh::TObjectData* from = objects.GetObject(objects.IndexOfName(name));
      if (from == nullptr) continue;
      const int32_t w = std::min(from->ImageWidth, 32);
      const int32_t h = std::min(from->ImageHeight, 24);
      auto object = vh::NewObjectData(name, from->MaskWidth, from->MaskHeight, w, h,
                                      from->ImageOffsetX, from->ImageOffsetY);
      object->Image = CropImage(*from->Image, w, h);
      object->Mask = from->Mask;
      library.Add(std::move(object));
    }
    out.Put("obj_fuzz", group.front() + ".obj", vh::WriteObjectLibrary(library));
  }
}

// Maps: 16 x 16 corners of the kit's maps, once as they are and once with their cells and
// objects renamed to the tile sets (group 0, sets 0 and 1) and the object ("tree") the map
// target's own libraries hold, so that cells resolve and footprints are stamped.
void MapSeeds(const fs::path& data, SeedWriter& out) {
  struct Cut {
    const char* file;
    int32_t x, y;
  };
  for (const Cut& cut : {Cut{"map/Town.map", 24, 24}, Cut{"map/Field.map", 0, 0}}) {
    vh::TMapFile map;
    vh::ParseMapFile(ReadFile(data / cut.file), map);
    for (bool renamed : {false, true}) {
      vh::TMapFile part;
      part.Width = 16;
      part.Height = 14;
      for (int32_t y = 0; y < part.Height; ++y) {
        for (int32_t x = 0; x < part.Width; ++x) {
          const size_t at = static_cast<size_t>(cut.y + y) * map.Width + cut.x + x;
          vh::TMapCellRecord cell = at < map.Cells.size() ? map.Cells[at] : vh::TMapCellRecord{};
          if (renamed) {
            cell.SetNo = static_cast<uint8_t>(cell.SetNo % 2);
            cell.Tile = static_cast<uint8_t>(cell.Tile % (cell.SetNo == 0 ? 4 : 25));
            cell.Group = 0;
          }
          part.Cells.push_back(cell);
        }
      }
      for (const vh::TMapObjectPlacement& p : map.Placements) {
        if (p.X < cut.x || p.Y < cut.y || p.X >= cut.x + part.Width || p.Y >= cut.y + part.Height)
          continue;
        vh::TMapObjectPlacement moved = p;
        moved.X -= cut.x;
        moved.Y -= cut.y;
        if (renamed) moved.SetName("tree");
        part.Placements.push_back(moved);
      }
      const std::string name =
          fs::path(cut.file).stem().string() + (renamed ? "_resolved" : "_kit");
      out.Put("map_fuzz", name + ".map", vh::WriteMapFile(part));
    }
  }
}

void DarkTableSeeds(const fs::path& data, SeedWriter& out) {
  for (const char* file : {"dec1.tbl", "dec4.tbl", "dec7.tbl"})
    out.Put("dark_table_fuzz", std::string(file) + ".head",
            Prefix(ReadFile(data / file), kSeedBudget));
  // A table of the right size for light stamp 2 (the first byte chooses the table).
  Bytes grid = Prefix(ReadFile(data / "Grid2.Tbl"), kSeedBudget);
  out.Put("dark_table_fuzz", "grid2.head", grid);
}

// String databases: the first lines of each animation descriptor, rewritten as a database.
void StringDbSeeds(const fs::path& data, SeedWriter& out) {
  for (const char* file : {"0.atd", "1.atd", "2.atd"}) {
    vh::TStringDb db;
    db.LoadFromBytes(ReadFile(data / file), file);
    std::string header;
    for (const std::string& f : db.Fields()) header += f + ",";
    std::vector<std::string> lines = {",comment before the header", header};
    for (size_t i = 0;
         i < db.Records().size() && (lines.size() + 1) * vh::kStringDbRecordSize <= kSeedBudget;
         ++i) {
      lines.push_back(db.Records()[i]);
      if (i == 3) lines.push_back("");
    }
    if (auto bytes = vh::WriteStringDb(lines)) out.Put("string_db_fuzz", file, *bytes);
  }
}

// The bytes of up to budget of the given messages as a message list: 16-bit length, bytes.
Bytes MessageList(const std::vector<Bytes>& messages, size_t first, size_t budget) {
  Bytes list;
  for (size_t i = first; i < messages.size(); ++i) {
    if (list.size() + messages[i].size() + 2 > budget) break;
    PutU16(list, messages[i].size());
    list.insert(list.end(), messages[i].begin(), messages[i].end());
  }
  return list;
}

// The client's two stream targets (the core alone, and the assembled client) share seeds.
void PutStream(SeedWriter& out, const std::string& name, const Bytes& bytes) {
  out.Put("core_stream_fuzz", name, bytes);
  out.Put("game_stream_fuzz", name, bytes);
}

void StreamSeeds(const vh::seeds::RecordedPlay& play, SeedWriter& out) {
  const Bytes& wire = play.from_server;
  out.Put("net_framer_fuzz", "play_start", Prefix(wire, kSeedBudget));
  out.Put("net_framer_fuzz", "play_middle", Slice(wire, wire.size() / 2, kSeedBudget));
  out.Put("net_framer_fuzz", "client_requests", Prefix(play.from_client, kSeedBudget));
  Bytes crlf;  // the start of play with carriage returns between the frames
  for (uint8_t ch : Prefix(wire, kSeedBudget / 2)) {
    if (ch == '\n') crlf.push_back('\r');
    crlf.push_back(ch);
  }
  out.Put("net_framer_fuzz", "play_crlf", crlf);

  // The client's target: an even first byte puts raw wire bytes in, an odd one a message list.
  Bytes raw = {0};
  const Bytes start = Prefix(wire, kSeedBudget);
  raw.insert(raw.end(), start.begin(), start.end());
  PutStream(out, "wire_log_on", raw);
  raw = {2};
  const Bytes later = Slice(wire, wire.size() / 2, kSeedBudget);
  raw.insert(raw.end(), later.begin(), later.end());
  PutStream(out, "wire_play", raw);

  const std::vector<Bytes> messages = vh::seeds::DecodeWire(wire);
  // The log-on answers and the world around, then one message of every type that came.
  Bytes list = {1};
  Bytes part = MessageList(messages, 0, kSeedBudget);
  list.insert(list.end(), part.begin(), part.end());
  PutStream(out, "messages_log_on", list);
  std::vector<Bytes> one_each;
  std::map<uint8_t, bool> seen;
  for (const Bytes& m : messages)
    if (!m.empty() && seen.insert({m[0], true}).second) one_each.push_back(m);
  // Entering the world first, so that the object messages after it find a player.
  std::stable_partition(one_each.begin(), one_each.end(),
                        [](const Bytes& m) { return m[0] == 27; });
  list = {3};
  part = MessageList(one_each, 0, kSeedBudget);
  list.insert(list.end(), part.begin(), part.end());
  PutStream(out, "messages_each_type", list);
}

void LibraryChangeSeeds(const vh::seeds::RecordedPlay& play, SeedWriter& out) {
  const std::vector<Bytes> chosen =
      vh::seeds::WithLibraryChanges(vh::seeds::DecodeWire(play.from_server));
  Bytes list = {1};
  Bytes part = MessageList(chosen, 0, kSeedBudget);
  list.insert(list.end(), part.begin(), part.end());
  out.Put("game_stream_fuzz", "messages_library_changes", list);
}

// The server's target: what the client sent during play, as wire bytes and as a message list,
// and a log-on followed by chat commands and whispers.
void ServerStreamSeeds(const vh::seeds::RecordedPlay& play, SeedWriter& out) {
  Bytes raw = {0};
  const Bytes start = Prefix(play.from_client, kSeedBudget);
  raw.insert(raw.end(), start.begin(), start.end());
  out.Put("server_stream_fuzz", "wire_play", raw);

  const std::vector<Bytes> messages = vh::seeds::DecodeWire(play.from_client);
  Bytes list = {1};
  Bytes part = MessageList(messages, 0, kSeedBudget);
  list.insert(list.end(), part.begin(), part.end());
  out.Put("server_stream_fuzz", "messages_play", list);

  auto chat = [](const std::string& text) {
    Bytes m = {22};
    PutU16(m, text.size());
    m.insert(m.end(), text.begin(), text.end());
    return m;
  };
  std::vector<Bytes> talk;
  for (size_t i = 0; i < messages.size() && i < 5; ++i) talk.push_back(messages[i]);  // log-on
  for (const char* text : {"@RANK", "@WHISPER", "@CHATING", "@SETGUILD Rangers", "@MARKGUILD",
                           "/seeder hello there", "/nobody=> hi", "open chat \xb0\xa1"})
    talk.push_back(chat(text));
  talk.push_back({10, 0, 0});  // the users on line (key V)
  list = {3};
  part = MessageList(talk, 0, kSeedBudget);
  list.insert(list.end(), part.begin(), part.end());
  out.Put("server_stream_fuzz", "messages_chat", list);
  for (const vh::seeds::HostileRequests& hostile : vh::seeds::HostileRequestSeeds()) {
    list = {3};
    part = MessageList(hostile.messages, 0, kSeedBudget);
    list.insert(list.end(), part.begin(), part.end());
    out.Put("server_stream_fuzz", hostile.name, list);
  }
}

// Help pages: the kit's help text and a scroll page, a CR LF copy, and no last line end.
void HelpSeeds(const fs::path& data, SeedWriter& out) {
  const Bytes help = Prefix(ReadFile(data / "Help.txt"), kSeedBudget / 2);
  out.Put("help_text_fuzz", "help.txt", help);
  Bytes crlf;
  for (uint8_t ch : help) {
    if (ch == '\n') crlf.push_back('\r');
    crlf.push_back(ch);
  }
  out.Put("help_text_fuzz", "help_crlf.txt", crlf);
  Bytes scroll = Prefix(ReadFile(data / "Scroll1.txt"), kSeedBudget / 2);
  while (!scroll.empty() && (scroll.back() == '\n' || scroll.back() == '\r')) scroll.pop_back();
  out.Put("help_text_fuzz", "scroll_no_last_end.txt", scroll);
}

// Light stamps: the heads of the kit's three, and a small stamp whole.
void LightTableSeeds(const fs::path& data, SeedWriter& out) {
  Bytes small = {13, 0, 5, 0};
  for (int i = 0; i < 13 * 5; ++i) small.push_back(static_cast<uint8_t>(i % 8));
  out.Put("light_table_fuzz", "small.tbl", small);
  for (const char* file : {"Grid1.Tbl", "Grid2.Tbl", "Grid3.Tbl"})
    out.Put("light_table_fuzz", std::string(file) + ".head",
            Prefix(ReadFile(data / file), kSeedBudget));
}

// Animation descriptors: the kit's, cut to their first records.
void DescriptorSeeds(const fs::path& data, SeedWriter& out) {
  for (const char* file : {"0.atd", "1.atd"}) {
    vh::TStringDb db;
    db.LoadFromBytes(ReadFile(data / file), file);
    std::string header;
    for (const std::string& f : db.Fields()) header += f + ",";
    std::vector<std::string> lines = {header};
    for (size_t i = 0;
         i < db.Records().size() && (lines.size() + 1) * vh::kStringDbRecordSize <= kSeedBudget;
         ++i)
      lines.push_back(db.Records()[i]);
    if (auto bytes = vh::WriteStringDb(lines)) out.Put("descriptor_fuzz", file, *bytes);
  }
}

// Wave files: the heads of the kit's music and effects (their data chunks cut short, as a
// file cut off while written), and one with an unknown chunk before its samples.
void WaveSeeds(const fs::path& data, const fs::path& assets, SeedWriter& out) {
  out.Put("wave_fuzz", "music1.wav", Prefix(ReadFile(data / "wav/1.wav"), kSeedBudget));
  const Bytes effect = ReadFile(assets / "sound/1100.wav");
  out.Put("wave_fuzz", "effect1100.wav", Prefix(effect, kSeedBudget));
  if (effect.size() > 44) {
    // RIFF header and "fmt " chunk (the first 36 bytes), a "LIST" chunk, then the samples.
    Bytes listed(effect.begin(), effect.begin() + 36);
    const Bytes list = {'L', 'I', 'S', 'T', 12,  0,   0, 0, 'I', 'N',
                        'F', 'O', 'I', 'S', 'F', 'T', 0, 0, 0,   0};
    listed.insert(listed.end(), list.begin(), list.end());
    const Bytes rest = Slice(effect, 36, kSeedBudget / 2);
    listed.insert(listed.end(), rest.begin(), rest.end());
    out.Put("wave_fuzz", "listed.wav", listed);
  }
}

// Recordings for the server's --replay: the start of the recorded play as the client's --record
// writes it (the times made up, 20 ms apart, some messages at the same time), and CR LF lines.
void RecordingSeeds(const vh::seeds::RecordedPlay& play, SeedWriter& out) {
  const std::vector<Bytes> messages = vh::seeds::DecodeWire(play.from_server);
  std::string text = "varnholt recording 1\n";
  char hex[4];
  for (size_t i = 0; i < messages.size() && text.size() < kSeedBudget - 200; ++i) {
    text += std::to_string(i / 3 * 20) + " ";
    for (uint8_t b : messages[i]) {
      std::snprintf(hex, sizeof hex, "%02x", b);
      text += hex;
    }
    text += "\n";
  }
  out.Put("recording_fuzz", "play.rec", Bytes(text.begin(), text.end()));
  const std::string crlf = "varnholt recording 1\r\n0 0d00000300\r\n\r\n15 1b0a\r\n15 fe00 00\r\n";
  out.Put("recording_fuzz", "crlf.rec", Bytes(crlf.begin(), crlf.end()));
}

// The font target's input: flags (bit i: file i missing), three 16-bit lengths, the Hangul
// font, the single-byte font and the code table as long as given, then the text drawn.
void FontSeeds(const fs::path& data, SeedWriter& out) {
  const Bytes han = ReadFile(data / "Han.Fnt");
  const Bytes eng = ReadFile(data / "Eng.Fnt");
  const Bytes table = ReadFile(data / "WinToSan.Tbl");
  auto seed = [&](uint8_t flags, size_t han_n, size_t eng_n, size_t table_n,
                  const std::string& text) {
    Bytes input = {flags};
    PutU16(input, han_n);
    PutU16(input, eng_n);
    PutU16(input, table_n);
    for (const Bytes* part : {&han, &eng, &table}) {
      const size_t n = part == &han ? han_n : part == &eng ? eng_n : table_n;
      const Bytes head = Prefix(*part, n);
      input.insert(input.end(), head.begin(), head.end());
    }
    input.insert(input.end(), text.begin(), text.end());
    return input;
  };
  // The code table's first kilobyte covers the two-byte codes 0x8100..0x81FF: the extended
  // syllables of code page 949.
  const std::string hangul = "\x81\x41\x81\x42\x81\x61\x81\x8a\x81\xa1\x81\xfe";
  out.Put("font_fuzz", "syllables", seed(0, 2048, 0, 1024, hangul + hangul));
  out.Put("font_fuzz", "latin", seed(0, 0, 2048, 0, "Varnholt 1.0: {[x]} ~!"));
  out.Put("font_fuzz", "mixed", seed(0, 1536, 1024, 512, "Ab" + hangul + "cd\x81"));
  out.Put("font_fuzz", "missing", seed(7, 0, 0, 0, "x\x81\x41"));
  out.Put("font_fuzz", "empty_files", seed(0, 0, 0, 0, "Empty \x81\x41"));
  out.Put("font_fuzz", "low_lead", seed(0, 512, 512, 256, "\x80\x41\x80\x80\xff\xff"));
}

// JPEG pictures: small parts of the panel pictures, written in each way the decoder knows.
void JpegSeeds(const fs::path& data, SeedWriter& out) {
  const vh::seeds::Rgb logon = vh::seeds::DecodeRgb(ReadFile(data / "nlogon.jpg"));
  const vh::seeds::Rgb magic = vh::seeds::DecodeRgb(ReadFile(data / "nmagic.jpg"));
  struct Variant {
    const char* name;
    const vh::seeds::Rgb* from;
    int x, y, w, h;
    vh::seeds::JpegStyle style;
  };
  const Variant variants[] = {
      {"baseline_420.jpg", &logon, 200, 150, 48, 32, {}},
      {"baseline_444.jpg", &magic, 100, 60, 40, 24, {false, false, true, 0, false, 80}},
      {"progressive.jpg", &logon, 320, 200, 40, 40, {true, false, false, 0, false, 75}},
      {"grey.jpg", &magic, 0, 0, 56, 32, {false, true, false, 0, false, 75}},
      {"restarts.jpg", &logon, 0, 0, 64, 32, {false, false, false, 1, false, 70}},
      {"odd_size.jpg", &magic, 30, 30, 13, 7, {false, false, false, 0, false, 90}},
  };
  for (const Variant& v : variants) {
    const vh::seeds::Rgb part = vh::seeds::Crop(*v.from, v.x, v.y, v.w, v.h);
    if (part.width <= 0 || part.height <= 0) continue;
    out.Put("jpeg_fuzz", v.name, vh::seeds::EncodeRgb(part, v.style));
  }
}

// The client's settings file: as it writes it first, and edited by hand.
void SettingsSeeds(SeedWriter& out) {
  std::string text;
  for (const std::string& line : vh::NewSettingsLines(vh::Settings{})) text += line + "\n";
  out.Put("settings_fuzz", "new.ini", Bytes(text.begin(), text.end()));
  const std::string edited =
      "# mine\r\n[varnholt]\r\nfullscreen = no\r\nscale=3\r\nscaling=aspect\r\n"
      "effects_volume=55\r\nmusic_volume = "
      "101\r\nmusic=yes\r\nfuture_key=1\r\n[other]\r\nscale=9\r\n";
  out.Put("settings_fuzz", "edited.ini", Bytes(edited.begin(), edited.end()));
  const std::string bad = "[VARNHOLT]\nfullscreen=maybe\nscale=-1\nscale=2\nscaling=\nmusic\n=1\n";
  out.Put("settings_fuzz", "bad_values.ini", Bytes(bad.begin(), bad.end()));
}

// Settings files: the web addresses as the client writes them, and hand-made shapes.
void IniSeeds(SeedWriter& out) {
  auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  out.Put("ini_fuzz", "urlini.ini",
          text("[URLini]\r\nStartURL=http://www.example.com/sign_up.asp\r\n"
               "changePassURL=http://www.example.com/changepass.asp\r\n"));
  out.Put("ini_fuzz", "sections.ini",
          text("; settings\n[Display]\nFullScreen = 1\nScale=2\n\n[URLini]\n  STARTURL =  x \n"
               "[urlini]\nChangePassURL=\n[Sound]\nMusic=0\nEffects=1\n"));
  out.Put("ini_fuzz", "odd_lines.ini",
          text("key before any section=1\n[\n]\n[unclosed\n=novalue\nnoequals\n[URLini]\r\r\n"
               "StartURL=a=b=c\n\xb0\xa1=\xb0\xa2\n"));
}

// Dictionaries of the stream targets: the frame characters, ".", and the type bytes, both as
// they stand in a message and as the two characters that begin a frame of that type.
void WriteDictionaries(const fs::path& dir) {
  fs::create_directories(dir);
  auto escape = [](const Bytes& bytes) {
    std::string s;
    char hex[8];
    for (uint8_t b : bytes) {
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      s += hex;
    }
    return s;
  };
  std::string common =
      "# Frame characters.\nend=\".\"\nlf=\"\\x0A\"\ncr=\"\\x0D\"\ncrlf=\"\\x0D\\x0A\"\n"
      "end_lf=\".\\x0A\"\nfirst=\";\"\nlast=\"z\"\nzero_group=\";;;;\"\n";
  std::string framed = common + "# Frames that begin with each type byte.\n";
  std::string raw = "# Type bytes as they stand in a message.\n";
  for (int type = 0; type < 256; ++type) {
    const Bytes frame = vh::seeds::EncodeWire({static_cast<uint8_t>(type), 0, 0});
    framed += "t" + std::to_string(type) + "=\"" + escape(Prefix(frame, 2)) + "\"\n";
    raw += "m" + std::to_string(type) + "=\"" + escape({static_cast<uint8_t>(type)}) + "\"\n";
  }
  std::ofstream(dir / "net_framer_fuzz.dict") << framed;
  std::ofstream(dir / "core_stream_fuzz.dict") << framed << raw;
  std::ofstream(dir / "game_stream_fuzz.dict")
      << framed << raw << vh::seeds::LibraryChangeDictionary(escape);
  std::ofstream(dir / "server_stream_fuzz.dict") << framed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzz-seeds SEEDS DICTS [--unifont FILE]\n");
    return 2;
  }
  vh::kit::KitOptions kit;
  char temp[] = "/tmp/fuzz-seeds-XXXXXX";
  if (mkdtemp(temp) == nullptr) return 1;
  const fs::path work = temp;
  kit.out_dir = (work / "data").string();
  kit.assets_dir = (work / "assets").string();
  for (int i = 3; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--unifont") kit.unifont_hex = argv[i + 1];
  vh::kit::KitReport report;
  std::string error;
  if (!vh::kit::GenerateDataSet(kit, report, error)) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", error.c_str());
    return 1;
  }
  vh::seeds::RecordedPlay play;
  if (!vh::seeds::RecordPlay(kit.out_dir, 6000, play, error)) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", error.c_str());
    return 1;
  }
  const fs::path data = kit.out_dir;
  SeedWriter out(argv[1]);
  ImageLibrarySeeds(data, out);
  TileLibrarySeeds(data, out);
  ObjectLibrarySeeds(data, out);
  MapSeeds(data, out);
  DarkTableSeeds(data, out);
  StringDbSeeds(data, out);
  StreamSeeds(play, out);
  LibraryChangeSeeds(play, out);
  ServerStreamSeeds(play, out);
  RecordingSeeds(play, out);
  FontSeeds(data, out);
  JpegSeeds(data, out);
  WaveSeeds(data, kit.assets_dir, out);
  HelpSeeds(data, out);
  LightTableSeeds(data, out);
  DescriptorSeeds(data, out);
  IniSeeds(out);
  SettingsSeeds(out);
  WriteDictionaries(argv[2]);
  fs::remove_all(work);
  return 0;
}
