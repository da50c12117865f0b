package primer.jvmtest;

/** The Java-host bridge called directly from a test library (libprimer_bridge_probe). */
final class BridgeProbe {
    private BridgeProbe() {}

    static native String[] callMany(
            String className, String name, String signature, String argument, int times);
}
