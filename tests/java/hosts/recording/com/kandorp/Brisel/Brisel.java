package com.kandorp.Brisel;

import java.util.ArrayList;
import java.util.List;
import primer.engine.PrimerRenderer;

/**
 * A Java host for tests: keeps every command it is given, in order. With the system
 * property primer.test.noMicrophone "true" it answers "record" as a host without a
 * microphone would: it tells the app at once, from inside the call, that the recording ended.
 */
public final class Brisel {
    public static final List<String> CALLS = new ArrayList<>();

    private Brisel() {}

    public static void setVideo(String command) {
        CALLS.add(command);
        if (command.equals("record") && Boolean.getBoolean("primer.test.noMicrophone")) {
            PrimerRenderer.voiceEnded(PrimerRenderer.VOICE_RECORD);
        }
    }
}
