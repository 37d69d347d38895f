#include "desktop/jpeg.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// More pixels than any picture of ours could have: a hostile header must not make us
// allocate gigabytes before the missing data gives it away.
constexpr std::uint64_t kPixelMassimi = 64u * 1024u * 1024u;

// libjpeg reports errors through this manager. error_exit must not return, and the
// default one ends the process: ours jumps back into Decomprimi instead.
struct GestoreErrori {
  jpeg_error_mgr base;  // first member: libjpeg hands us back a pointer to it
  std::jmp_buf ritorno;
  int avvisi;
};

GestoreErrori* Gestore(j_common_ptr info) {
  return reinterpret_cast<GestoreErrori*>(info->err);
}

[[noreturn]] void EsciConErrore(j_common_ptr info) {
  std::longjmp(Gestore(info)->ritorno, 1);
}

// Damaged data (a truncated file included) is only a warning to libjpeg, which fills
// the rest with grey and reports success; we count warnings and refuse the picture.
void Messaggio(j_common_ptr info, int livello) {
  if (livello < 0) ++Gestore(info)->avvisi;
}

// Holds the whole use of libjpeg between setjmp and the jumps of EsciConErrore. It has no
// local objects that change after setjmp, so nothing is left indeterminate by a jump; the
// image lives in the caller's frame.
bool Decomprimi(jpeg_decompress_struct* info, GestoreErrori* gestore, const QByteArray& dati,
                QImage* immagine) {
  if (setjmp(gestore->ritorno) != 0) {
    jpeg_destroy_decompress(info);
    return false;
  }
  jpeg_create_decompress(info);
  jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(dati.constData()),
               static_cast<unsigned long>(dati.size()));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || gestore->avvisi > 0 ||
      static_cast<std::uint64_t>(info->image_width) * info->image_height > kPixelMassimi) {
    jpeg_destroy_decompress(info);
    return false;
  }
  info->out_color_space = JCS_RGB;  // greyscale is widened to RGB; CMYK is refused
  jpeg_start_decompress(info);
  if (info->output_components != 3 || gestore->avvisi > 0) {
    jpeg_destroy_decompress(info);
    return false;
  }
  *immagine = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                     QImage::Format_RGB888);
  if (immagine->isNull()) {
    jpeg_destroy_decompress(info);
    return false;
  }
  // QImage rows are padded to 32 bits, so each scanline goes to its own row.
  while (info->output_scanline < info->output_height) {
    JSAMPROW riga = immagine->scanLine(static_cast<int>(info->output_scanline));
    if (jpeg_read_scanlines(info, &riga, 1) != 1 || gestore->avvisi > 0) {
      jpeg_destroy_decompress(info);
      return false;
    }
  }
  jpeg_finish_decompress(info);
  const bool pulito = gestore->avvisi == 0;
  jpeg_destroy_decompress(info);
  return pulito;
}

}  // namespace

QImage DecodificaJpeg(const QByteArray& dati) {
  jpeg_decompress_struct info{};  // zeroed, so destroying after an early jump is harmless
  GestoreErrori gestore{};
  info.err = jpeg_std_error(&gestore.base);
  gestore.base.error_exit = EsciConErrore;
  gestore.base.emit_message = Messaggio;

  QImage immagine;
  if (!Decomprimi(&info, &gestore, dati, &immagine)) return {};
  return immagine;
}
