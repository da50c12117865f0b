package primer.engine;

/**
 * The app's assets as a host holds them, handed over as bytes (a phone's package, a zip):
 * the native side asks for an asset's size first and reads its bytes only when it wants
 * them, so an asset that is too big for its kind is refused before its bytes cross. Called
 * on the thread that drives the frames (and, for the sound, whichever thread calls the
 * renderer); names are plain asset names such as "home_bg.png".
 */
public interface AssetSource {
    /** The asset's size in bytes, or -1 when there is no such asset. */
    long assetSize(String name);

    /** The asset's bytes, as many as its size said; null when it cannot be read. */
    byte[] readAsset(String name);
}
