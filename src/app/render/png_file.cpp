#include "app/render/png_file.h"

#include <stb_image_write.h>

#include "platform/resources/output_file.h"

void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Encoded whole in memory first, so that every byte of the file goes through one checked write.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        throw OutputFileError("the picture could not be encoded");
    WriteOutputFile(path, png);
}
