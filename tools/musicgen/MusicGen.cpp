// Writes the game's background music, a quiet 16-second loop, as Ogg Vorbis:
//   musicgen resources/Sounds/bgm.ogg
// The loop is synthesised here (soft sine pads under a plucked arpeggio over
// C - Am - F - G), so it carries no outside licence. Note tails wrap around
// the end, so the loop has no click where it starts again. Run it again
// after changing the recipe and commit the file; the game's build does not
// depend on this tool.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kBeat = 0.5;  // seconds (120 beats a minute)
constexpr int kBeatsPerChord = 8;
constexpr double kPi = 3.14159265358979323846;

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds one note at `start` seconds; samples past the end wrap to the start.
void AddNote(std::vector<float>& buf, double start, double seconds, int note, double volume, double attack,
             double decay) {
  const double freq = Midi(note);
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / attack) * std::exp(-decay * t) *
                       std::min(1.0, (seconds - t) / 0.05);  // no step at the note's end
    const double s = std::sin(2 * kPi * freq * t) + 0.2 * std::sin(4 * kPi * freq * t);
    buf[(first + i) % buf.size()] += static_cast<float>(volume * env * s);
  }
}

std::vector<float> Compose() {
  // Root notes and chord tones (MIDI numbers).
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int arpeggio[kBeatsPerChord] = {0, 1, 2, 1, 0, 2, 1, 2};
  const double chordSeconds = kBeat * kBeatsPerChord;
  std::vector<float> buf(static_cast<std::size_t>(4 * chordSeconds * kRate), 0.0f);
  for (int c = 0; c < 4; ++c) {
    const double at = c * chordSeconds;
    for (int tone : chords[c]) AddNote(buf, at, chordSeconds + 0.6, tone - 12, 0.10, 0.6, 0.25);
    for (int b = 0; b < kBeatsPerChord; ++b) {
      const int tone = chords[c][arpeggio[b]] + 12;
      AddNote(buf, at + b * kBeat, 1.2, tone, 0.12, 0.01, 3.5);
    }
  }
  float peak = 1e-6f;
  for (float s : buf) peak = std::max(peak, std::fabs(s));
  for (float& s : buf) s *= 0.5f / peak;  // quiet: half of full scale
  return buf;
}

bool Write(const char* path, const std::vector<float>& samples) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.0f) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Word Search background loop");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 20261225);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) {
    std::fwrite(page.header, 1, page.header_len, out);
    std::fwrite(page.body, 1, page.body_len, out);
  }
  const auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          std::fwrite(page.header, 1, page.header_len, out);
          std::fwrite(page.body, 1, page.body_len, out);
        }
      }
    }
  };
  constexpr std::size_t kChunk = 1024;
  for (std::size_t i = 0; i < samples.size(); i += kChunk) {
    const std::size_t n = std::min(kChunk, samples.size() - i);
    float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t k = 0; k < n; ++k) in[0][k] = samples[i + k];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen <out.ogg>\n");
    return 2;
  }
  if (!Write(argv[1], Compose())) {
    std::fprintf(stderr, "[MusicGen] cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
