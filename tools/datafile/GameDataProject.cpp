/*
 * Assembles the project by running one chunk writer after another into a single FormWriter, with
 * one string table shared by the chunks that hold texts. The order of the calls is the order in
 * the file, and FormWriter throws if a known chunk comes out of turn. References to later chunks
 * are left open and filled in afterwards through the layouts that the sprite, font, background and
 * embedded-image writers return. The string chunk follows the writers that use the table.
 */
#include "tools/datafile/GameDataProject.h"

#include "tools/datafile/FormWriter.h"
#include "tools/datafile/InstanceIds.h"
#include "tools/datafile/StringChunkWriter.h"

GameDataProject::GameDataProject() = default;
GameDataProject::GameDataProject(const GameDataProject&) = default;
GameDataProject::GameDataProject(GameDataProject&&) noexcept = default;
GameDataProject& GameDataProject::operator=(const GameDataProject&) = default;
GameDataProject& GameDataProject::operator=(GameDataProject&&) noexcept = default;
GameDataProject::~GameDataProject() = default;

std::vector<uint8_t> GameDataProject_Build(const GameDataProject& project)
{
    FormWriter form;
    StringTable strings;
    // Works on a copy, because the project is const and the last instance id is derived from the
    // whole project. It has to be known now, as the general header is written first.
    GeneralChunkInfo general = project.general;
    general.lastInstanceId = GameDataProject_LastInstanceId(project);
    GeneralChunk_Write(form.Begin("GEN8"), general, strings);
    if (project.options) OptionsChunk_Write(form.Begin("OPTN"), *project.options, strings);
    if (project.extensions) ExtensionChunk_Write(form.Begin("EXTN"), *project.extensions, strings);
    if (project.sounds) SoundChunk_Write(form.Begin("SOND"), *project.sounds, strings);
    if (project.audioGroups) AudioGroupChunk_Write(form.Begin("AGRP"), *project.audioGroups, strings);
    SpriteChunkLayout sprites;
    if (project.sprites) sprites = SpriteChunk_Write(form.Begin("SPRT"), *project.sprites, strings);
    // Kept because the tile sets' entry fields are patched after later chunks have begun. The
    // writer stays valid that long, and patching doesn't change its size.
    ChunkWriter* backgrounds = nullptr;
    BackgroundChunkEntryFields entryFields;
    if (project.tileSets) {
        backgrounds = &form.Begin("BGND");
        entryFields = BackgroundChunk_Write(*backgrounds, *project.tileSets, strings);
    }
    if (project.paths) PathChunk_Write(form.Begin("PATH"), *project.paths, strings);
    if (project.scripts) ScriptChunk_Write(form.Begin("SCPT"), *project.scripts, strings);
    if (project.globalInit) GlobalInitChunk_Write(form.Begin("GLOB"), *project.globalInit);
    if (project.shaders) ShaderChunk_Write(form.Begin("SHDR"), *project.shaders, strings);
    FontChunkLayout fonts;
    if (project.fonts) fonts = FontChunk_Write(form.Begin("FONT"), *project.fonts, strings, project.general.version);
    CodeChunkLayout layout;
    // Stays null without a code chunk, and the variable and function writers are then given null
    // in place of a layout.
    CodeChunkLayout* code = nullptr;
    if (project.code) {
        layout = CodeChunk_Write(form.Begin("CODE"), *project.code, strings, project.general.version);
        code = &layout;
    }
    if (project.gameEnd) GameEndChunk_Write(form.Begin("QVEN"), *project.gameEnd);
    if (project.timelines) TimelineChunk_Write(form.Begin("TMLN"), *project.timelines, strings);
    if (project.objects) ObjectChunk_Write(form.Begin("OBJT"), *project.objects, strings);
    if (project.rooms) RoomChunk_Write(form.Begin("ROOM"), *project.rooms, strings);
    if (project.uiLayers) UILayerChunk_Write(form.Begin("UILR"), *project.uiLayers, strings);
    if (project.curves) CurveChunk_Write(form.Begin("ACRV"), *project.curves, strings);
    if (project.sequences) SequenceChunk_Write(form.Begin("SEQN"), *project.sequences, strings);
    if (project.tags) TagChunk_Write(form.Begin("TAGS"), *project.tags, strings);
    // Zero when the project has no entries. The count is passed on with the tile sets' entry
    // fields when they are patched.
    const size_t entryCount = project.texturePageEntries ? project.texturePageEntries->size() : 0;
    uint32_t tpagBase = 0;
    EmbeddedImageLayout embedded;
    if (project.embeddedImages) embedded = EmbeddedImageChunk_Write(form.Begin("EMBI"), *project.embeddedImages, strings);
    if (project.texturePageEntries) {
        ChunkWriter& pages = form.Begin("TPAG");
        tpagBase = pages.Base();
        TexturePageChunk_Write(pages, *project.texturePageEntries);
        // The base of this chunk is known only now, so the sprites, fonts and embedded images
        // written earlier get their entry offsets here. A layout of a chunk the project leaves out
        // is empty.
        SpriteChunk_PatchEntries(sprites, pages.Base());
        FontChunk_PatchEntries(fonts, pages.Base());
        EmbeddedImageChunk_Patch(embedded, pages.Base());
    } else if (!sprites.entryFields.empty() || !embedded.entryFields.empty() || !fonts.entryFields.empty()) {
        throw ChunkWriteError("sprites, fonts or embedded images name texture-page entries, but the project has none");
    }
    // Runs whether or not there is a texture-page chunk. Without one it receives base 0 and count
    // 0.
    if (backgrounds != nullptr) BackgroundChunk_PatchEntries(*backgrounds, entryFields, tpagBase, entryCount);
    if (project.textureGroups) TextureGroupChunk_Write(form.Begin("TGIN"), *project.textureGroups, strings);
    if (project.textures) TextureChunk_Write(form.Begin("TXTR"), *project.textures);
    // Variables and functions come after the code because their writers take the layout that
    // writing the code produced.
    if (project.variables) {
        VariableChunk_Write(form.Begin("VARI"), *project.variables, project.general.version, code, strings);
    }
    if (project.functions) FunctionChunk_Write(form.Begin("FUNC"), *project.functions, code, strings);
    if (project.effects) EffectChunk_Write(form.Begin("FEDS"), *project.effects, strings);
    if (project.particleEmitters) ParticleEmitterChunk_Write(form.Begin("PSEM"), *project.particleEmitters, strings);
    if (project.particleSystems) ParticleSystemChunk_Write(form.Begin("PSYS"), *project.particleSystems, strings);
    // Every writer that takes the string table has run by now, so its texts and references are
    // complete. A writer using the table must not be added below this line. The audio data may
    // follow, as it takes no strings.
    StringChunk_Write(form.Begin("STRG"), strings, project.strings);
    if (project.audioData) AudioDataChunk_Write(form.Begin("AUDO"), *project.audioData);
    return form.Finish();
}
