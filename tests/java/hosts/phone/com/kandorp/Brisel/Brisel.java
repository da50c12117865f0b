package com.kandorp.Brisel;

import java.util.ArrayList;
import java.util.List;

/**
 * The voice host as a phone app would have it: the commands drive its own recorder state,
 * and the activity stops that recorder itself when it goes to the background. Called on the
 * render thread (setVideo) and on the UI thread (stopAll), so every method is synchronized.
 */
public final class Brisel {
    private static final List<String> CALLS = new ArrayList<>();
    private static boolean recording;
    private static boolean playing;

    private Brisel() {}

    public static synchronized void setVideo(String command) {
        CALLS.add(command);
        switch (command) {
            case "record": recording = true; playing = false; break;
            case "stopRecord": recording = false; break;
            case "play": playing = !recording; break;
            case "stopPlay": playing = false; break;
            default: break;
        }
    }

    /** The activity's onPause: the microphone and the speaker are let go at once. */
    public static synchronized void stopAll() {
        recording = false;
        playing = false;
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(CALLS);
    }

    public static synchronized boolean busy() {
        return recording || playing;
    }
}
