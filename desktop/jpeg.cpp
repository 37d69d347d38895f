#include "desktop/jpeg.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <type_traits>

#include <jpeglib.h>

#ifdef LIBJPEG_VERSIONE
#include <QLibrary>
#endif

namespace {

// The part of libjpeg a decoding uses.
struct Libjpeg {
  decltype(&jpeg_std_error) std_error;
  decltype(&jpeg_CreateDecompress) create_decompress;
  decltype(&jpeg_mem_src) mem_src;
  decltype(&jpeg_read_header) read_header;
  decltype(&jpeg_start_decompress) start_decompress;
  decltype(&jpeg_read_scanlines) read_scanlines;
  decltype(&jpeg_finish_decompress) finish_decompress;
  decltype(&jpeg_destroy_decompress) destroy_decompress;
};

#ifdef LIBJPEG_VERSIONE
// On Linux libjpeg is loaded for the one picture the program decodes, before the splash,
// and let go after it: the half megabyte it maps does not stay in the process.
class LibjpegCaricata {
 public:
  LibjpegCaricata() : libreria_(QStringLiteral("jpeg"), LIBJPEG_VERSIONE) {
    auto risolvi = [this](auto& funzione, const char* nome) {
      funzione =
          reinterpret_cast<std::remove_reference_t<decltype(funzione)>>(libreria_.resolve(nome));
      return funzione != nullptr;
    };
    valida_ = libreria_.load() && risolvi(f_.std_error, "jpeg_std_error") &&
              risolvi(f_.create_decompress, "jpeg_CreateDecompress") &&
              risolvi(f_.mem_src, "jpeg_mem_src") && risolvi(f_.read_header, "jpeg_read_header") &&
              risolvi(f_.start_decompress, "jpeg_start_decompress") &&
              risolvi(f_.read_scanlines, "jpeg_read_scanlines") &&
              risolvi(f_.finish_decompress, "jpeg_finish_decompress") &&
              risolvi(f_.destroy_decompress, "jpeg_destroy_decompress");
  }
  ~LibjpegCaricata() { libreria_.unload(); }
  LibjpegCaricata(const LibjpegCaricata&) = delete;
  LibjpegCaricata& operator=(const LibjpegCaricata&) = delete;

  const Libjpeg* Funzioni() const { return valida_ ? &f_ : nullptr; }

 private:
  QLibrary libreria_;
  Libjpeg f_{};
  bool valida_ = false;
};
#endif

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
bool Decomprimi(const Libjpeg& j, jpeg_decompress_struct* info, GestoreErrori* gestore,
                const QByteArray& dati, QImage* immagine) {
  if (setjmp(gestore->ritorno) != 0) {
    j.destroy_decompress(info);
    return false;
  }
  j.create_decompress(info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
  j.mem_src(info, reinterpret_cast<const unsigned char*>(dati.constData()),
            static_cast<unsigned long>(dati.size()));
  if (j.read_header(info, TRUE) != JPEG_HEADER_OK || gestore->avvisi > 0 ||
      static_cast<std::uint64_t>(info->image_width) * info->image_height > kPixelMassimi) {
    j.destroy_decompress(info);
    return false;
  }
  info->out_color_space = JCS_RGB;  // greyscale is widened to RGB; CMYK is refused
  j.start_decompress(info);
  if (info->output_components != 3 || gestore->avvisi > 0) {
    j.destroy_decompress(info);
    return false;
  }
  *immagine = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                     QImage::Format_RGB888);
  if (immagine->isNull()) {
    j.destroy_decompress(info);
    return false;
  }
  // QImage rows are padded to 32 bits, so each scanline goes to its own row.
  while (info->output_scanline < info->output_height) {
    JSAMPROW riga = immagine->scanLine(static_cast<int>(info->output_scanline));
    if (j.read_scanlines(info, &riga, 1) != 1 || gestore->avvisi > 0) {
      j.destroy_decompress(info);
      return false;
    }
  }
  j.finish_decompress(info);
  const bool pulito = gestore->avvisi == 0;
  j.destroy_decompress(info);
  return pulito;
}

}  // namespace

QImage DecodificaJpeg(const QByteArray& dati) {
#ifdef LIBJPEG_VERSIONE
  const LibjpegCaricata libjpeg;
  if (!libjpeg.Funzioni()) return {};
  const Libjpeg& j = *libjpeg.Funzioni();
#else
  const Libjpeg j{&jpeg_std_error,         &jpeg_CreateDecompress,  &jpeg_mem_src,
                  &jpeg_read_header,       &jpeg_start_decompress,  &jpeg_read_scanlines,
                  &jpeg_finish_decompress, &jpeg_destroy_decompress};
#endif
  jpeg_decompress_struct info{};  // zeroed, so destroying after an early jump is harmless
  GestoreErrori gestore{};
  info.err = j.std_error(&gestore.base);
  gestore.base.error_exit = EsciConErrore;
  gestore.base.emit_message = Messaggio;

  QImage immagine;
  if (!Decomprimi(j, &info, &gestore, dati, &immagine)) return {};
  return immagine;
}
