/*
 * Encodes interleaved float frames into an in-memory Ogg Vorbis stream. Samples pass through the
 * libvorbis analysis state into blocks, then packets, and libogg gathers the packets into pages
 * that are appended to the result. The three header packets go in before any audio.
 */
#include "tools/content/OggEncode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

std::vector<uint8_t> OggEncode(const float* interleaved, size_t frames, int32_t channels, int32_t rate, float quality,
                               int32_t serial)
{
    std::vector<uint8_t> out;
    // A page only points into the stream state's buffers, so its bytes are copied before the next
    // libogg call.
    const auto write = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here closes the header pages, so audio starts on a fresh page as Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    // Blocks of 1024 frames, then the end of the stream; the loop runs until
    // the page that ends it is out.
    constexpr size_t Chunk = 1024;
    bool ended = false;
    for (size_t at = 0; !ended;) {
        const size_t n = std::min(Chunk, frames - at);
        if (n == 0) {
            // Writing zero frames marks the end of input; 2500 frames go in as 1024, 1024, 452,
            // then 0.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel: in stereo, at 1024, i 2, c 1 reads
            // interleaved[2053].
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int32_t c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // A chunk may complete no block or several, so drain all that are ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    write(page);
                    if (ogg_page_eos(&page) != 0) ended = true;
                }
            }
        }
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) write(page);
    // The info goes last because the block and analysis state refer to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
