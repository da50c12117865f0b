package primer.host;

/**
 * Where the host tells the user, in a short sentence, what it could not do. It may be
 * called from any thread (a recording ends on a thread of its own) and must return at once.
 */
@FunctionalInterface
public interface UserNotice {
    void tell(String message);
}
