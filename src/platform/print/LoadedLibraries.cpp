// The print system's library (libcups) and the PDF library (cairo, with
// fontconfig) are loaded only when a job first needs them, so that a run
// that prints nothing and makes no PDF starts without them (they bring some
// fifty further libraries: GnuTLS, Kerberos, Avahi, X11). Each function the
// programs use is defined here under its own name and hands the call on to
// the library, opened at the first call; should a library be missing, each
// call fails as the library reports a failure (no queue, no surface) and
// the error text names the library.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cerrno>
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// Stands between the programs and three shared libraries with one small forwarder per function. A
// forwarder's first call gets the library handle from Cups, Cairo or FontConfig, which Open makes
// on the first request, and has Find look up the function under the forwarder's own name. Handles
// and function pointers sit in statics for the rest of the run, null ones included, so later calls
// go straight through. Where the pointer is null, a forwarder that returns a value gives a fixed
// answer and a void one does nothing. These answers fit together: a null object from one call
// leads to a failure answer from the next.
void* Open(const char* file) {
    // RTLD_NOW binds the library's symbols at once, so an unusable library fails here as a null
    // handle and not in the middle of a job. RTLD_LOCAL keeps its symbols out of the global scope,
    // where the same names are defined by this program.
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

void* Cups() {
    // The static is set once, even with several threads calling. A failed open is remembered as
    // null and not tried again, and the handle is not closed, so pointers taken from it stay
    // valid.
    static void* const library = Open("libcups.so.2");
    return library;
}

void* Cairo() {
    static void* const library = Open("libcairo.so.2");
    return library;
}

void* FontConfig() {
    // If cairo has already brought this library in, dlopen returns the copy in memory, so FcFini
    // works on the same font data that cairo filled.
    static void* const library = Open("libfontconfig.so.1");
    return library;
}

// The library's function of that name, or null.
template <typename Function> Function Find(void* library, const char* name) {
    // The null test matters beyond a failed open: with glibc a null handle is RTLD_DEFAULT, and
    // dlsym would then search the program itself and could return the forwarder, which would call
    // itself without end. A function the loaded library lacks also comes back as null, so only its
    // own forwarder falls back.
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// These texts are handed out by cupsLastErrorString and cairo_status_to_string in place of the
// library's own. They are constants, so callers may keep the pointer and must not free it.
const char* const CupsMissing = "the print system's library libcups.so.2 cannot be loaded";
const char* const CairoMissing = "the PDF library libcairo.so.2 cannot be loaded";

} // namespace

extern "C" {

// The pattern for the forwarders below: decltype takes the pointer's type from the function
// itself, so a call cannot disagree with the CUPS header. The name in quotes is not checked by the
// compiler; a misspelt one builds and then takes the fallback on each call.
ipp_status_t cupsCancelDestJob(http_t* http, cups_dest_t* dest, int job_id) {
    static const auto real = Find<decltype(&cupsCancelDestJob)>(Cups(), "cupsCancelDestJob");
    return real ? real(http, dest, job_id) : IPP_STATUS_ERROR_INTERNAL;
}

// Null is what CUPS itself returns when it cannot connect. The fallback leaves the resource buffer
// unwritten, so callers must test the result before reading it.
http_t* cupsConnectDest(cups_dest_t* dest, unsigned flags, int msec, int* cancel, char* resource,
                        size_t resourcesize, cups_dest_cb_t cb, void* user_data) {
    static const auto real = Find<decltype(&cupsConnectDest)>(Cups(), "cupsConnectDest");
    return real ? real(dest, flags, msec, cancel, resource, resourcesize, cb, user_data) : nullptr;
}

cups_dinfo_t* cupsCopyDestInfo(http_t* http, cups_dest_t* dest) {
    static const auto real = Find<decltype(&cupsCopyDestInfo)>(Cups(), "cupsCopyDestInfo");
    return real ? real(http, dest) : nullptr;
}

// On the fallback job_id is not written; only a successful status makes it meaningful.
ipp_status_t cupsCreateDestJob(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int* job_id,
                               const char* title, int num_options, cups_option_t* options) {
    static const auto real = Find<decltype(&cupsCreateDestJob)>(Cups(), "cupsCreateDestJob");
    return real ? real(http, dest, info, job_id, title, num_options, options)
                : IPP_STATUS_ERROR_INTERNAL;
}

// The library's function frees the request it is given. The fallback has nothing to free, because
// without the library ippNewRequest has already returned null.
ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource) {
    static const auto real = Find<decltype(&cupsDoRequest)>(Cups(), "cupsDoRequest");
    return real ? real(http, request, resource) : nullptr;
}

// This type has no error value, so the fallback is an ordinary setting; the failure shows when
// httpConnect2 then returns null.
http_encryption_t cupsEncryption() {
    static const auto real = Find<decltype(&cupsEncryption)>(Cups(), "cupsEncryption");
    return real ? real() : HTTP_ENCRYPTION_IF_REQUESTED;
}

ipp_status_t cupsFinishDestDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
    static const auto real =
        Find<decltype(&cupsFinishDestDocument)>(Cups(), "cupsFinishDestDocument");
    return real ? real(http, dest, info) : IPP_STATUS_ERROR_INTERNAL;
}

// Without the library cupsCopyDestInfo gave null, so there is nothing to release and doing nothing
// is right. The same holds for the other freeing and closing calls here.
void cupsFreeDestInfo(cups_dinfo_t* dinfo) {
    static const auto real = Find<decltype(&cupsFreeDestInfo)>(Cups(), "cupsFreeDestInfo");
    if (real) real(dinfo);
}

void cupsFreeDests(int num_dests, cups_dest_t* dests) {
    static const auto real = Find<decltype(&cupsFreeDests)>(Cups(), "cupsFreeDests");
    if (real) real(num_dests, dests);
}

cups_dest_t* cupsGetDestWithURI(const char* name, const char* uri) {
    static const auto real = Find<decltype(&cupsGetDestWithURI)>(Cups(), "cupsGetDestWithURI");
    return real ? real(name, uri) : nullptr;
}

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
    static const auto real = Find<decltype(&cupsGetNamedDest)>(Cups(), "cupsGetNamedDest");
    return real ? real(http, name, instance) : nullptr;
}

// Null is also the library's answer for an option that is not set, so callers need no separate
// case.
const char* cupsGetOption(const char* name, int num_options, cups_option_t* options) {
    static const auto real = Find<decltype(&cupsGetOption)>(Cups(), "cupsGetOption");
    return real ? real(name, num_options, options) : nullptr;
}

// Without the library this is an error even before any request was made, and it agrees with the
// status the job calls return.
ipp_status_t cupsLastError() {
    static const auto real = Find<decltype(&cupsLastError)>(Cups(), "cupsLastError");
    return real ? real() : IPP_STATUS_ERROR_INTERNAL;
}

const char* cupsLastErrorString() {
    static const auto real = Find<decltype(&cupsLastErrorString)>(Cups(), "cupsLastErrorString");
    return real ? real() : CupsMissing;
}

// A usable name and not null, so that callers can print or copy it without a test.
const char* cupsServer() {
    static const auto real = Find<decltype(&cupsServer)>(Cups(), "cupsServer");
    return real ? real() : "localhost";
}

// Without the library the name is dropped, and cupsServer goes on answering "localhost".
void cupsSetServer(const char* server) {
    static const auto real = Find<decltype(&cupsSetServer)>(Cups(), "cupsSetServer");
    if (real) real(server);
}

// CUPS reports success here as HTTP_STATUS_CONTINUE, so HTTP_STATUS_ERROR stops a caller before it
// sends any data.
http_status_t cupsStartDestDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int job_id,
                                    const char* docname, const char* format, int num_options,
                                    cups_option_t* options, int last_document) {
    static const auto real =
        Find<decltype(&cupsStartDestDocument)>(Cups(), "cupsStartDestDocument");
    return real ? real(http, dest, info, job_id, docname, format, num_options, options,
                       last_document)
                : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    static const auto real = Find<decltype(&cupsWriteRequestData)>(Cups(), "cupsWriteRequestData");
    return real ? real(http, buffer, length) : HTTP_STATUS_ERROR;
}

void httpClose(http_t* http) {
    static const auto real = Find<decltype(&httpClose)>(Cups(), "httpClose");
    if (real) real(http);
}

http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family,
                     http_encryption_t encryption, int blocking, int msec, int* cancel) {
    static const auto real = Find<decltype(&httpConnect2)>(Cups(), "httpConnect2");
    return real ? real(host, port, addrlist, family, encryption, blocking, msec, cancel) : nullptr;
}

// The value is an errno code. It has to be nonzero, since 0 would read as a connection without
// error.
int httpError(http_t* http) {
    static const auto real = Find<decltype(&httpError)>(Cups(), "httpError");
    return real ? real(http) : ENOENT;
}

// On the fallback none of the output buffers nor the port is written, so the status must be tested
// before they are read.
http_uri_status_t httpSeparateURI(http_uri_coding_t decoding, const char* uri, char* scheme,
                                  int schemelen, char* username, int usernamelen, char* host,
                                  int hostlen, int* port, char* resource, int resourcelen) {
    static const auto real = Find<decltype(&httpSeparateURI)>(Cups(), "httpSeparateURI");
    return real ? real(decoding, uri, scheme, schemelen, username, usernamelen, host, hostlen, port,
                       resource, resourcelen)
                : HTTP_URI_STATUS_BAD_URI;
}

void httpSetTimeout(http_t* http, double timeout, http_timeout_cb_t cb, void* user_data) {
    static const auto real = Find<decltype(&httpSetTimeout)>(Cups(), "httpSetTimeout");
    if (real) real(http, timeout, cb, user_data);
}

// Null means that no attribute was added; it is also the only possible outcome when the request
// itself is null for want of the library.
ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name,
                              const char* language, const char* value) {
    static const auto real = Find<decltype(&ippAddString)>(Cups(), "ippAddString");
    return real ? real(ipp, group, value_tag, name, language, value) : nullptr;
}

ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name,
                               int num_values, const char* language, const char* const* values) {
    static const auto real = Find<decltype(&ippAddStrings)>(Cups(), "ippAddStrings");
    return real ? real(ipp, group, value_tag, name, num_values, language, values) : nullptr;
}

void ippDelete(ipp_t* ipp) {
    static const auto real = Find<decltype(&ippDelete)>(Cups(), "ippDelete");
    if (real) real(ipp);
}

// Null reads as "the attribute is not there", which sends callers down the path they need anyway
// for printers that do not report it.
ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t value_tag) {
    static const auto real = Find<decltype(&ippFindAttribute)>(Cups(), "ippFindAttribute");
    return real ? real(ipp, name, value_tag) : nullptr;
}

// The fallback 0 looks like a real false, as it looks like a real zero in ippGetInteger. The
// absence shows earlier, when ippFindAttribute returns null.
int ippGetBoolean(ipp_attribute_t* attr, int element) {
    static const auto real = Find<decltype(&ippGetBoolean)>(Cups(), "ippGetBoolean");
    return real ? real(attr, element) : 0;
}

int ippGetInteger(ipp_attribute_t* attr, int element) {
    static const auto real = Find<decltype(&ippGetInteger)>(Cups(), "ippGetInteger");
    return real ? real(attr, element) : 0;
}

// The fallback does not write through language, so a caller that passes a pointer there must set
// the variable first.
const char* ippGetString(ipp_attribute_t* attr, int element, const char** language) {
    static const auto real = Find<decltype(&ippGetString)>(Cups(), "ippGetString");
    return real ? real(attr, element, language) : nullptr;
}

ipp_t* ippNewRequest(ipp_op_t op) {
    static const auto real = Find<decltype(&ippNewRequest)>(Cups(), "ippNewRequest");
    return real ? real(op) : nullptr;
}

// 631 is the standard IPP port, the one CUPS uses unless configured otherwise.
int ippPort() {
    static const auto real = Find<decltype(&ippPort)>(Cups(), "ippPort");
    return real ? real() : 631;
}

// The library's function returns an error context and not null when it fails. Callers should
// therefore judge the result by cairo_status, which reports failure for the null given here too.
cairo_t* cairo_create(cairo_surface_t* target) {
    static const auto real = Find<decltype(&cairo_create)>(Cairo(), "cairo_create");
    return real ? real(target) : nullptr;
}

void cairo_destroy(cairo_t* cr) {
    static const auto real = Find<decltype(&cairo_destroy)>(Cairo(), "cairo_destroy");
    if (real) real(cr);
}

void cairo_fill(cairo_t* cr) {
    static const auto real = Find<decltype(&cairo_fill)>(Cairo(), "cairo_fill");
    if (real) real(cr);
}

// The fallback leaves extents unwritten. Drawing code must reach this only with a context whose
// status was found good.
void cairo_font_extents(cairo_t* cr, cairo_font_extents_t* extents) {
    static const auto real = Find<decltype(&cairo_font_extents)>(Cairo(), "cairo_font_extents");
    if (real) real(cr, extents);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
    static const auto real = Find<decltype(&cairo_move_to)>(Cairo(), "cairo_move_to");
    if (real) real(cr, x, y);
}

// A null surface may be passed on to cairo_create: with the library absent that returns null as
// well, and one test of cairo_status catches both.
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write_func, void* closure,
                                                     double width_in_points,
                                                     double height_in_points) {
    static const auto real = Find<decltype(&cairo_pdf_surface_create_for_stream)>(
        Cairo(), "cairo_pdf_surface_create_for_stream");
    return real ? real(write_func, closure, width_in_points, height_in_points) : nullptr;
}

void cairo_pdf_surface_set_metadata(cairo_surface_t* surface, cairo_pdf_metadata_t metadata,
                                    const char* utf8) {
    static const auto real =
        Find<decltype(&cairo_pdf_surface_set_metadata)>(Cairo(), "cairo_pdf_surface_set_metadata");
    if (real) real(surface, metadata, utf8);
}

cairo_surface_t* cairo_ps_surface_create_for_stream(cairo_write_func_t write_func, void* closure,
                                                    double width_in_points,
                                                    double height_in_points) {
    static const auto real = Find<decltype(&cairo_ps_surface_create_for_stream)>(
        Cairo(), "cairo_ps_surface_create_for_stream");
    return real ? real(write_func, closure, width_in_points, height_in_points) : nullptr;
}

void cairo_ps_surface_set_eps(cairo_surface_t* surface, cairo_bool_t eps) {
    static const auto real =
        Find<decltype(&cairo_ps_surface_set_eps)>(Cairo(), "cairo_ps_surface_set_eps");
    if (real) real(surface, eps);
}

cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t write_func, void* closure,
                                                     double width_in_points,
                                                     double height_in_points) {
    static const auto real = Find<decltype(&cairo_svg_surface_create_for_stream)>(
        Cairo(), "cairo_svg_surface_create_for_stream");
    return real ? real(write_func, closure, width_in_points, height_in_points) : nullptr;
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
    static const auto real = Find<decltype(&cairo_rectangle)>(Cairo(), "cairo_rectangle");
    if (real) real(cr, x, y, width, height);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
    static const auto real =
        Find<decltype(&cairo_select_font_face)>(Cairo(), "cairo_select_font_face");
    if (real) real(cr, family, slant, weight);
}

void cairo_set_font_size(cairo_t* cr, double size) {
    static const auto real = Find<decltype(&cairo_set_font_size)>(Cairo(), "cairo_set_font_size");
    if (real) real(cr, size);
}

void cairo_set_line_width(cairo_t* cr, double width) {
    static const auto real = Find<decltype(&cairo_set_line_width)>(Cairo(), "cairo_set_line_width");
    if (real) real(cr, width);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
    static const auto real = Find<decltype(&cairo_set_source_rgb)>(Cairo(), "cairo_set_source_rgb");
    if (real) real(cr, red, green, blue);
}

void cairo_show_page(cairo_t* cr) {
    static const auto real = Find<decltype(&cairo_show_page)>(Cairo(), "cairo_show_page");
    if (real) real(cr);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
    static const auto real = Find<decltype(&cairo_show_text)>(Cairo(), "cairo_show_text");
    if (real) real(cr, utf8);
}

// With no library, any context gets a status other than success, which is what turns the null from
// cairo_create into a reported failure. Of cairo's codes this one only serves as "not success";
// the true cause is in the text from cairo_status_to_string.
cairo_status_t cairo_status(cairo_t* cr) {
    static const auto real = Find<decltype(&cairo_status)>(Cairo(), "cairo_status");
    return real ? real(cr) : CAIRO_STATUS_NO_MEMORY;
}

// The status is ignored on the fallback, so the text names the library whatever code the caller
// passes.
const char* cairo_status_to_string(cairo_status_t status) {
    static const auto real =
        Find<decltype(&cairo_status_to_string)>(Cairo(), "cairo_status_to_string");
    return real ? real(status) : CairoMissing;
}

void cairo_stroke(cairo_t* cr) {
    static const auto real = Find<decltype(&cairo_stroke)>(Cairo(), "cairo_stroke");
    if (real) real(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
    static const auto real =
        Find<decltype(&cairo_surface_destroy)>(Cairo(), "cairo_surface_destroy");
    if (real) real(surface);
}

void cairo_surface_finish(cairo_surface_t* surface) {
    static const auto real = Find<decltype(&cairo_surface_finish)>(Cairo(), "cairo_surface_finish");
    if (real) real(surface);
}

// Agrees with cairo_status, so a check on the surface fails just as one on the context does.
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
    static const auto real = Find<decltype(&cairo_surface_status)>(Cairo(), "cairo_surface_status");
    return real ? real(surface) : CAIRO_STATUS_NO_MEMORY;
}

void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
    static const auto real = Find<decltype(&cairo_text_extents)>(Cairo(), "cairo_text_extents");
    if (real) real(cr, utf8, extents);
}

// If nothing has used cairo yet, this call itself loads the library, so it belongs only in runs
// that have drawn something.
void cairo_debug_reset_static_data(void) {
    static const auto real =
        Find<decltype(&cairo_debug_reset_static_data)>(Cairo(), "cairo_debug_reset_static_data");
    if (real) real();
}

void FcFini(void) {
    // The pointer type is written out because fontconfig's header is not included here; it must be
    // kept in step with FcFini by hand.
    static const auto real = Find<void (*)()>(FontConfig(), "FcFini");
    if (real) real();
}

} // extern "C"
