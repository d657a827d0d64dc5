/*
 * Hands out the scanner in use: the installed one or, without one, a SaneScanner built on the
 * first call to active().
 */
#include "core/imaging/ImageScanner.h"

#include "core/imaging/SaneScanner.h"

namespace fire {

namespace {

ImageScanner* installed = nullptr;

} // namespace

ImageScanner& ImageScanner::active()
{
    static SaneScanner attached;
    return installed ? *installed : attached;
}

// Takes no ownership: the caller keeps the scanner alive while it is installed.
ImageScanner* ImageScanner::setActive(ImageScanner* scanner)
{
    ImageScanner* previous = installed;
    installed = scanner;
    return previous;
}

} // namespace fire
