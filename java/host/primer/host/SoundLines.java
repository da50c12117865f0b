package primer.host;

import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;
import javax.sound.sampled.TargetDataLine;

/** Where the recorder gets its capture and playback lines: the JDK's default devices, or a test's. */
public interface SoundLines {
    /** The default capture line, not yet open. */
    TargetDataLine capture(AudioFormat format) throws LineUnavailableException;

    /** The default playback line, not yet open. */
    SourceDataLine playback(AudioFormat format) throws LineUnavailableException;

    /** The machine's own devices, through javax.sound.sampled. */
    SoundLines SYSTEM = new SoundLines() {
        @Override
        public TargetDataLine capture(AudioFormat format) throws LineUnavailableException {
            return AudioSystem.getTargetDataLine(format);
        }

        @Override
        public SourceDataLine playback(AudioFormat format) throws LineUnavailableException {
            return AudioSystem.getSourceDataLine(format);
        }
    };
}
